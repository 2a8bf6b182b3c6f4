/** How often a signed-in client writes its presence. */
export const PRESENCE_HEARTBEAT_MS = 30_000
/** A row at least this old counts as offline: its client stopped writing. */
export const PRESENCE_STALE_MS = 45_000
export const PRESENCE_REFETCH_MS = 60_000

export const presenceKeys = {
  all: ['presence'] as const,
  shared: ['presence', 'shared'] as const,
}

/** A person's row of `kb_user_presence` with the task they work on. */
export interface PresenceEntry {
  user_id: string
  workspace_id: string
  is_online: boolean
  current_task_id: string | null
  last_seen_at: string
  kb_tasks: { id: string; title: string } | null
}

export type PresenceMap = Map<string, PresenceEntry>

/** The rows by person, online only while they say so and wrote less than 45 s before `now`. */
export function buildPresenceMap(rows: readonly PresenceEntry[], now: number): PresenceMap {
  return new Map(
    rows.map((row) => [
      row.user_id,
      { ...row, is_online: row.is_online && now - new Date(row.last_seen_at).getTime() < PRESENCE_STALE_MS },
    ]),
  )
}

/**
 * The new map, with each person's task kept as the object the old map had while it is the same
 * task under the same title: a reader of one person's task then sees a change only when it changes.
 */
export function keepUnchangedTasks(old: unknown, next: PresenceMap): PresenceMap {
  if (!(old instanceof Map)) return next
  for (const entry of next.values()) {
    const before = (old as PresenceMap).get(entry.user_id)?.kb_tasks
    if (before && entry.kb_tasks && before.id === entry.kb_tasks.id && before.title === entry.kb_tasks.title)
      entry.kb_tasks = before
  }
  return next
}
