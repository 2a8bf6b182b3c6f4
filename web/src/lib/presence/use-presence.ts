import { useQuery, useQueryClient, type QueryClient } from '@tanstack/react-query'
import type { RealtimeChannel } from '@supabase/supabase-js'
import { useEffect } from 'react'
import { backendClient } from '@/lib/backend-client'
import { useAuthStore } from '@/stores/auth-store'
import { buildPresenceMap, PRESENCE_REFETCH_MS, presenceKeys, type PresenceMap } from './presence-map'

const EMPTY: PresenceMap = new Map()

async function fetchPresence(): Promise<PresenceMap> {
  const { data, error } = await backendClient.from('kb_user_presence').select('*, kb_tasks(id, title)')
  if (error) throw error
  return buildPresenceMap(data, Date.now())
}

// One channel for every reader of the map: made by the first, removed with the last.
let channel: RealtimeChannel | null = null
let readers = 0

function joinPresenceFeed(cache: QueryClient): () => void {
  readers += 1
  if (!channel) {
    channel = backendClient
      .channel('presence:all')
      .on('postgres_changes', { event: '*', schema: 'public', table: 'kb_user_presence' }, () => {
        void cache.refetchQueries({ queryKey: presenceKeys.shared })
      })
      .subscribe((status, error) => {
        if (status === 'SUBSCRIBED') console.debug('[Presence] Realtime subscription connected')
        else if (status === 'CHANNEL_ERROR') console.error('[Presence] Realtime subscription error:', error)
        else if (status === 'TIMED_OUT')
          console.warn('[Presence] Realtime subscription timed out, retrying...')
      })
  }
  return () => {
    readers -= 1
    if (readers === 0 && channel) {
      void backendClient.removeChannel(channel)
      channel = null
    }
  }
}

/** Who is online and what they work on, shared by every avatar and kept fresh by the feed. */
export function usePresence() {
  const cache = useQueryClient()
  const userId = useAuthStore((state) => state.user?.id)
  const query = useQuery({
    queryKey: presenceKeys.shared,
    queryFn: fetchPresence,
    enabled: Boolean(userId),
    refetchInterval: PRESENCE_REFETCH_MS,
  })
  useEffect(() => {
    if (!userId) return
    return joinPresenceFeed(cache)
  }, [userId, cache])
  const presenceMap = query.data ?? EMPTY
  return {
    presenceMap,
    isLoading: query.isLoading,
    isOnline: (id: string) => presenceMap.get(id)?.is_online ?? false,
    getCurrentTask: (id: string) => presenceMap.get(id)?.kb_tasks ?? null,
  }
}

export function useIsOnline(userId: string | null | undefined): boolean {
  const { isOnline } = usePresence()
  return userId ? isOnline(userId) : false
}

export function useCurrentTask(userId: string | null | undefined): { id: string; title: string } | null {
  const { getCurrentTask } = usePresence()
  return userId ? getCurrentTask(userId) : null
}
