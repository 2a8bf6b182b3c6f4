import { QueryObserver, useQuery, useQueryClient, type QueryClient } from '@tanstack/react-query'
import type { RealtimePostgresChangesPayload } from '@supabase/supabase-js'
import { useEffect, useSyncExternalStore } from 'react'
import { backendClient } from '@/lib/backend-client'
import { followTableChanges, type TableBinding } from '@/lib/realtime-channels'
import { useAuthStore } from '@/stores/auth-store'
import { useUserId } from '@/stores/signed-in-user'
import {
  buildPresenceMap,
  expireStale,
  keepUnchangedTasks,
  patchPresence,
  PRESENCE_EXPIRY_CHECK_MS,
  PRESENCE_REFETCH_MS,
  presenceKeys,
  withTask,
  type PresenceChange,
  type PresenceMap,
  type PresenceRow,
} from './presence-map'

const EMPTY: PresenceMap = new Map()

async function fetchPresence(): Promise<PresenceMap> {
  const { data, error } = await backendClient.from('kb_user_presence').select('*, kb_tasks(id, title)')
  if (error) throw error
  return buildPresenceMap(data, Date.now())
}

const presenceQuery = (userId: string | undefined) => ({
  queryKey: presenceKeys.shared,
  queryFn: fetchPresence,
  enabled: Boolean(userId),
  refetchInterval: PRESENCE_REFETCH_MS,
  structuralSharing: (old: unknown, next: unknown) => keepUnchangedTasks(old, next as PresenceMap),
})

async function readTask(cache: QueryClient, userId: string, taskId: string): Promise<void> {
  const { data, error } = await backendClient
    .from('kb_tasks')
    .select('id, title')
    .eq('id', taskId)
    .maybeSingle()
  if (error) console.error('[Presence] Reading a current task failed:', error)
  if (data) cache.setQueryData<PresenceMap>(presenceKeys.shared, (map) => withTask(map, userId, data))
}

/**
 * Patches the change into the map from the event's row, so a heartbeat costs every reader a map
 * update instead of a read of the whole table; only a newly named task is read, for its title.
 */
function applyChange(cache: QueryClient, payload: RealtimePostgresChangesPayload<PresenceRow>): void {
  const change: PresenceChange =
    payload.eventType === 'DELETE'
      ? { type: 'DELETE', userId: String(payload.old.user_id) }
      : { type: payload.eventType, row: payload.new }
  const before = cache.getQueryData<PresenceMap>(presenceKeys.shared)
  const after = cache.setQueryData<PresenceMap>(presenceKeys.shared, (map) =>
    patchPresence(map, change, Date.now()),
  )
  if (change.type === 'DELETE' || !after) return
  const { user_id: userId, current_task_id: taskId } = change.row
  if (taskId && before?.get(userId)?.current_task_id !== taskId) void readTask(cache, userId, taskId)
}

function expireStaleRows(cache: QueryClient): void {
  const map = cache.getQueryData<PresenceMap>(presenceKeys.shared)
  const next = map && expireStale(map, Date.now())
  if (next && next !== map) cache.setQueryData(presenceKeys.shared, next)
}

const PRESENCE_TABLE: TableBinding[] = [{ table: 'kb_user_presence', event: '*' }]

// One feed for every reader of the map: joined by the first, left with the last.
let leaveChannel: (() => void) | null = null
let expiryTimer: ReturnType<typeof setInterval> | undefined
let readers = 0

function joinPresenceFeed(cache: QueryClient): () => void {
  readers += 1
  if (!leaveChannel) {
    leaveChannel = followTableChanges(
      'presence:all',
      PRESENCE_TABLE,
      (_, change) => applyChange(cache, change as RealtimePostgresChangesPayload<PresenceRow>),
      {
        close: 'remove',
        onStatus: (status, error) => {
          // Changes made while the channel was away (or before its first join) reached nobody: the
          // table is read once whole on every join.
          if (status === 'SUBSCRIBED') void cache.refetchQueries({ queryKey: presenceKeys.shared })
          else if (status === 'CHANNEL_ERROR') console.error('[Presence] Realtime subscription error:', error)
          else if (status === 'TIMED_OUT')
            console.warn('[Presence] Realtime subscription timed out, retrying...')
        },
      },
    )
    expiryTimer = setInterval(() => expireStaleRows(cache), PRESENCE_EXPIRY_CHECK_MS)
  }
  return () => {
    readers -= 1
    if (readers === 0 && leaveChannel) {
      leaveChannel()
      clearInterval(expiryTimer)
      leaveChannel = null
    }
  }
}

const joinWhenSignedIn = (cache: QueryClient, userId: string | undefined) =>
  userId ? joinPresenceFeed(cache) : () => {}

/**
 * The map as the many avatars of a page read it (a board draws one on every card): one observer of
 * the shared query for a cache, made for the first reader and dropped with the last, instead of an
 * observer for each avatar. Each reader is told of a new map and picks its own person's part.
 */
class SharedPresence {
  private readonly readers = new Set<() => void>()
  private observer: QueryObserver<PresenceMap> | null = null
  private stops: (() => void)[] = []

  constructor(private readonly cache: QueryClient) {}

  read = (): PresenceMap =>
    (this.observer
      ? this.observer.getCurrentResult().data
      : this.cache.getQueryData<PresenceMap>(presenceKeys.shared)) ?? EMPTY

  subscribe = (reader: () => void): (() => void) => {
    this.readers.add(reader)
    if (this.readers.size === 1) this.start()
    return () => {
      this.readers.delete(reader)
      if (this.readers.size === 0) this.stop()
    }
  }

  private start() {
    const { cache } = this
    let userId = useAuthStore.getState().user?.id
    const observer = new QueryObserver<PresenceMap>(cache, presenceQuery(userId))
    this.observer = observer
    // The feed's socket opens after the task that draws the first avatars (a board's first frame).
    let leaveFeed = () => {}
    const joining = setTimeout(() => (leaveFeed = joinWhenSignedIn(cache, userId)))
    const leave = () => {
      clearTimeout(joining)
      leaveFeed()
      leaveFeed = () => {}
    }
    this.stops = [
      observer.subscribe(() => this.readers.forEach((reader) => reader())),
      useAuthStore.subscribe((state) => {
        if (state.user?.id === userId) return
        userId = state.user?.id
        observer.setOptions(presenceQuery(userId))
        leave()
        leaveFeed = joinWhenSignedIn(cache, userId)
      }),
      // Emptying the cache (another person signing in) drops the query; follow its successor.
      cache.getQueryCache().subscribe((event) => {
        if (event.type === 'removed' && event.query === observer.getCurrentQuery())
          observer.setOptions(presenceQuery(userId))
      }),
      leave,
      () => observer.destroy(),
    ]
  }

  private stop() {
    for (const stop of this.stops) stop()
    this.stops = []
    this.observer = null
  }
}

const shared = new WeakMap<QueryClient, SharedPresence>()

function sharedPresence(cache: QueryClient): SharedPresence {
  let presence = shared.get(cache)
  if (!presence) shared.set(cache, (presence = new SharedPresence(cache)))
  return presence
}

/** One person's part of the map: the avatar draws again only when that part changes. */
function usePersonPresence<T>(pick: (map: PresenceMap) => T): T {
  const presence = sharedPresence(useQueryClient())
  return useSyncExternalStore(presence.subscribe, () => pick(presence.read()))
}

/** Who is online and what they work on, shared by every avatar and kept fresh by the feed. */
export function usePresence() {
  const cache = useQueryClient()
  const userId = useUserId()
  const query = useQuery(presenceQuery(userId))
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
  return usePersonPresence((map) => (userId ? (map.get(userId)?.is_online ?? false) : false))
}

export function useCurrentTask(userId: string | null | undefined): { id: string; title: string } | null {
  return usePersonPresence((map) => (userId ? (map.get(userId)?.kb_tasks ?? null) : null))
}
