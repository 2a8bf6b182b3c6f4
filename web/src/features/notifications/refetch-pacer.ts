export interface Pacer {
  /** Asks for a run: at once when none ran in the last interval, else once when it ends. */
  request(): void
  cancel(): void
}

/**
 * Runs the work at most once per interval however often it is asked for, so a burst of changes
 * costs one refetch per interval instead of one per change; the last request is never dropped.
 */
export function createPacer(work: () => void, intervalMs: number): Pacer {
  let timer: ReturnType<typeof setTimeout> | null = null
  let pending = false
  const coolDown = () => {
    timer = setTimeout(() => {
      timer = null
      if (!pending) return
      pending = false
      work()
      coolDown()
    }, intervalMs)
  }
  return {
    request() {
      if (timer) {
        pending = true
        return
      }
      work()
      coolDown()
    },
    cancel() {
      if (timer) clearTimeout(timer)
      timer = null
      pending = false
    },
  }
}
