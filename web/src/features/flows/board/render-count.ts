declare global {
  interface Window {
    /** Set by the board benchmark: how often card contents were drawn. */
    __boardCardRenders?: number
  }
}

/** Counts a card drawn, only while the benchmark has asked for it. */
export function countCardRender(): void {
  if (typeof window !== 'undefined' && window.__boardCardRenders !== undefined) window.__boardCardRenders += 1
}
