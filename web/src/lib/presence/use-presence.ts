import { useQuery, useQueryClient, type QueryClient } from '@tanstack/react-query'
import type { RealtimeChannel } from '@supabase/supabase-js'
import { useCallback, useEffect } from 'react'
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

/** The shared presence map read through `select`, with the feed joined while it is mounted. */
function usePresenceQuery<T>(select: (map: PresenceMap) => T) {
  const cache = useQueryClient()
  const userId = useAuthStore((state) => state.user?.id)
  const query = useQuery({
    queryKey: presenceKeys.shared,
    queryFn: fetchPresence,
    enabled: Boolean(userId),
    refetchInterval: PRESENCE_REFETCH_MS,
    select,
  })
  useEffect(() => {
    if (!userId) return
    return joinPresenceFeed(cache)
  }, [userId, cache])
  return query
}

const whole = (map: PresenceMap) => map

/** Who is online and what they work on, shared by every avatar and kept fresh by the feed. */
export function usePresence() {
  const query = usePresenceQuery(whole)
  const presenceMap = query.data ?? EMPTY
  return {
    presenceMap,
    isLoading: query.isLoading,
    isOnline: (id: string) => presenceMap.get(id)?.is_online ?? false,
    getCurrentTask: (id: string) => presenceMap.get(id)?.kb_tasks ?? null,
  }
}

// One person's part of the map: an avatar is drawn again only when that part changes, not on
// every heartbeat of anyone in the workspace.
export function useIsOnline(userId: string | null | undefined): boolean {
  const select = useCallback(
    (map: PresenceMap) => (userId ? (map.get(userId)?.is_online ?? false) : false),
    [userId],
  )
  return usePresenceQuery(select).data ?? false
}

export function useCurrentTask(userId: string | null | undefined): { id: string; title: string } | null {
  const select = useCallback(
    (map: PresenceMap) => (userId ? (map.get(userId)?.kb_tasks ?? null) : null),
    [userId],
  )
  return usePresenceQuery(select).data ?? null
}
