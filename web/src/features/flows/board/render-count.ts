declare global {
  interface Window {
    /** Set by the board benchmark: how often each card's contents were drawn, by task id. */
    __boardCardRenders?: Record<string, number>
  }
}

/**
 * Counts a card drawn, only in the benchmark's build and only while the benchmark has asked for it;
 * other builds compile this to nothing.
 */
export function countCardRender(taskId: string): void {
  if (import.meta.env.VITE_BOARD_BENCH !== '1') return
  const counts = window.__boardCardRenders
  if (counts) counts[taskId] = (counts[taskId] ?? 0) + 1
}
