import { backendClient } from '@/lib/backend-client'
import { BACKEND_URL, PUBLISHABLE_KEY } from '@/lib/backend-settings'

export interface PresenceWrite {
  userId: string
  workspaceId: string
  isOnline: boolean
  currentTaskId: string | null
}

// Presence writes go out one after the other: on a workspace switch the old layout's "offline"
// reaches the backend before the new one's "online", never after it.
let queue: Promise<void> = Promise.resolve()

function enqueue(write: () => PromiseLike<{ error: unknown }>): Promise<void> {
  const result = queue.then(async () => {
    const { error } = await write()
    if (error) console.error('Failed to update presence:', error)
  })
  queue = result.catch(() => undefined)
  return result
}

/** Upserts the person's row; the backend stamps `last_seen_at`. */
export function writePresence(row: PresenceWrite): Promise<void> {
  return enqueue(() =>
    backendClient.from('kb_user_presence').upsert(
      {
        user_id: row.userId,
        workspace_id: row.workspaceId,
        is_online: row.isOnline,
        current_task_id: row.currentTaskId,
        last_seen_at: new Date().toISOString(),
      },
      { onConflict: 'user_id' },
    ),
  )
}

const OFFLINE = () => ({ is_online: false, current_task_id: null, last_seen_at: new Date().toISOString() })

export function writeOffline(userId: string): Promise<void> {
  return enqueue(() => backendClient.from('kb_user_presence').update(OFFLINE()).eq('user_id', userId))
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
    body: JSON.stringify(OFFLINE()),
  }).catch(() => undefined)
}
