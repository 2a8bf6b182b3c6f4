/** How often a signed-in client writes its presence. */
export const PRESENCE_HEARTBEAT_MS = 30_000
/** A row at least this old counts as offline: its client stopped writing. */
export const PRESENCE_STALE_MS = 45_000
/** The whole table is read again this often, bringing what no event told (a renamed task). */
export const PRESENCE_REFETCH_MS = 60_000
/** How often rows are judged again for going stale: a client that stopped writing sends nothing. */
export const PRESENCE_EXPIRY_CHECK_MS = 5_000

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

/** A row as a change event carries it: the table's own columns, without the task. */
export type PresenceRow = Omit<PresenceEntry, 'kb_tasks'>

export type PresenceChange =
  { type: 'INSERT' | 'UPDATE'; row: PresenceRow } | { type: 'DELETE'; userId: string }

const fresh = (entry: PresenceRow, now: number) =>
  now - new Date(entry.last_seen_at).getTime() < PRESENCE_STALE_MS

const judged = <T extends PresenceRow>(row: T, now: number): T => ({
  ...row,
  is_online: row.is_online && fresh(row, now),
})

/** The rows by person, online only while they say so and wrote less than 45 s before `now`. */
export function buildPresenceMap(rows: readonly PresenceEntry[], now: number): PresenceMap {
  return new Map(rows.map((row) => [row.user_id, judged(row, now)]))
}

/**
 * The map with one change applied, judged against `now`: a written row keeps its person's task
 * while it names the same one, and has none until it is read when it names another. Nothing is
 * patched before the first read, which brings every row.
 */
export function patchPresence(
  map: PresenceMap | undefined,
  change: PresenceChange,
  now: number,
): PresenceMap | undefined {
  if (!map) return map
  const next = new Map(map)
  if (change.type === 'DELETE') {
    if (!next.delete(change.userId)) return map
    return next
  }
  const { row } = change
  const before = map.get(row.user_id)
  const task = before && before.current_task_id === row.current_task_id ? before.kb_tasks : null
  next.set(row.user_id, judged({ ...row, kb_tasks: task }, now))
  return next
}

/** The person's task, once read, if their row still names it. */
export function withTask(
  map: PresenceMap | undefined,
  userId: string,
  task: { id: string; title: string },
): PresenceMap | undefined {
  const entry = map?.get(userId)
  if (!map || !entry || entry.current_task_id !== task.id) return map
  return new Map(map).set(userId, { ...entry, kb_tasks: task })
}

/** The map with the rows gone stale by `now` read offline; the same map when none did. */
export function expireStale(map: PresenceMap, now: number): PresenceMap {
  const stale = [...map.values()].filter((entry) => entry.is_online && !fresh(entry, now))
  if (stale.length === 0) return map
  const next = new Map(map)
  for (const entry of stale) next.set(entry.user_id, { ...entry, is_online: false })
  return next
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
