import { useState } from 'react'

declare global {
  interface Window {
    /** Set by the board benchmark: how often each card's contents were drawn, by task id. */
    __boardCardRenders?: Record<string, number>
    /** Set by the board benchmark: how often each card's contents were drawn for the first time. */
    __boardCardMounts?: Record<string, number>
  }
}

const bench = import.meta.env.VITE_BOARD_BENCH === '1'

function add(counts: Record<string, number> | undefined, taskId: string) {
  if (counts) counts[taskId] = (counts[taskId] ?? 0) + 1
}

/**
 * Counts a card drawn, and apart from that drawn for the first time (a card scrolled near the
 * window), only in the benchmark's build and only while the benchmark has asked for it; other
 * builds count nothing.
 */
export function useCardRenderCount(taskId: string): void {
  useState(() => {
    if (bench) add(window.__boardCardMounts, taskId)
    return null
  })
  if (bench) add(window.__boardCardRenders, taskId)
}
