interface Waiter<T> {
  resolve: (rows: T[]) => void
  reject: (error: unknown) => void
}

/**
 * Reads by key asked for in the same turn go out as one read of all their keys, and each caller
 * gets the rows of its own key, in the order the read returned them. A page that mounts many lists
 * at once, such as a board's columns, then makes one request instead of one per list.
 */
export function batchByTurn<T>(
  readMany: (keys: string[]) => Promise<T[]>,
  keyOf: (row: T) => string,
): (key: string) => Promise<T[]> {
  let pending: Map<string, Waiter<T>[]> | null = null
  const send = (batch: Map<string, Waiter<T>[]>) => {
    pending = null
    readMany([...batch.keys()]).then(
      (rows) => {
        const byKey = new Map<string, T[]>()
        for (const row of rows) {
          const own = byKey.get(keyOf(row))
          if (own) own.push(row)
          else byKey.set(keyOf(row), [row])
        }
        for (const [key, waiters] of batch) for (const waiter of waiters) waiter.resolve(byKey.get(key) ?? [])
      },
      (error: unknown) => {
        for (const waiters of batch.values()) for (const waiter of waiters) waiter.reject(error)
      },
    )
  }
  return (key) =>
    new Promise<T[]>((resolve, reject) => {
      if (!pending) {
        const batch = new Map<string, Waiter<T>[]>()
        pending = batch
        queueMicrotask(() => send(batch))
      }
      const waiters = pending.get(key)
      if (waiters) waiters.push({ resolve, reject })
      else pending.set(key, [{ resolve, reject }])
    })
}
