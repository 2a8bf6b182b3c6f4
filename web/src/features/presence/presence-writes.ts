import { backendClient } from '@/lib/backend-client'
import { BACKEND_URL, PUBLISHABLE_KEY } from '@/lib/backend-settings'

export interface PresenceWrite {
  userId: string
  workspaceId: string
  isOnline: boolean
  currentTaskId: string | null
}

// `written_at` is the page's clock when a write leaves: the backend drops an "online" write made
// before an "offline" one that reached it first (the closing page's keep-alive request overtaking
// a heartbeat still on its way). Each stamp is later than the page's last one, even within one
// millisecond or when the system clock steps back, so a later write never looks earlier.
let lastStamp = 0
const now = () => {
  lastStamp = Math.max(Date.now(), lastStamp + 1)
  return new Date(lastStamp).toISOString()
}

// Presence writes go out one after the other: on a workspace switch the old layout's "offline"
// reaches the backend before the new one's "online", never after it.
let queue: Promise<void> = Promise.resolve()

/** Queues a write, made with the time it leaves so the times follow the order of the queue. */
function enqueue(write: (madeAt: string) => PromiseLike<{ error: unknown }>): Promise<void> {
  const result = queue.then(async () => {
    const { error } = await write(now())
    if (error) console.error('Failed to update presence:', error)
  })
  queue = result.catch(() => undefined)
  return result
}

/** Upserts the person's row; the backend stamps `last_seen_at`. */
export function writePresence(row: PresenceWrite): Promise<void> {
  return enqueue((madeAt) =>
    backendClient.from('kb_user_presence').upsert(
      {
        user_id: row.userId,
        workspace_id: row.workspaceId,
        is_online: row.isOnline,
        current_task_id: row.currentTaskId,
        last_seen_at: madeAt,
        written_at: madeAt,
      },
      { onConflict: 'user_id' },
    ),
  )
}

const offline = (madeAt: string) => ({
  is_online: false,
  current_task_id: null,
  last_seen_at: madeAt,
  written_at: madeAt,
})

export function writeOffline(userId: string): Promise<void> {
  return enqueue((madeAt) =>
    backendClient.from('kb_user_presence').update(offline(madeAt)).eq('user_id', userId),
  )
}

/**
 * Marks the person offline with a request the engine finishes after the page is gone. The access
 * token is the one the client last handed out; the page cannot wait for a fresh one while closing.
 */
export function sendOfflineOnUnload(userId: string, accessToken: string): void {
  void fetch(`${BACKEND_URL}/rest/v1/kb_user_presence?user_id=eq.${encodeURIComponent(userId)}`, {
    method: 'PATCH',
    keepalive: true,
    headers: {
      apikey: PUBLISHABLE_KEY,
      Authorization: `Bearer ${accessToken}`,
      'Content-Type': 'application/json',
      Prefer: 'return=minimal',
    },
    body: JSON.stringify(offline(now())),
  }).catch(() => undefined)
}
