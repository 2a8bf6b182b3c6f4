import { useLayoutEffect, type ReactNode } from 'react'

declare global {
  interface Window {
    /** Set by the board benchmark: how often each card's body was drawn, by task id. */
    __boardCardRenders?: Record<string, number>
    /** Set by the board benchmark: how often each card's body was drawn for the first time. */
    __boardCardMounts?: Record<string, number>
  }
}

function add(counts: Record<string, number> | undefined, taskId: string) {
  if (counts) counts[taskId] = (counts[taskId] ?? 0) + 1
}

interface CounterProps {
  taskId: string
  children: ReactNode
}

/**
 * Counted by effects of the production renderer: the profiling build that a Profiler needs stamps
 * every component's render on the browser's timeline, and the benchmark would time that instead.
 */
function CountingCardDraws({ taskId, children }: CounterProps) {
  // Drawn again with the card's body, and only then.
  useLayoutEffect(() => add(window.__boardCardRenders, taskId))
  useLayoutEffect(() => add(window.__boardCardMounts, taskId), [taskId])
  return children
}

function UncountedCardDraws({ children }: CounterProps) {
  return children
}

/** Counts a card's body drawn, and drawn for the first time, in the benchmark's build only. */
export const CardDrawCounter =
  import.meta.env.VITE_BOARD_BENCH === '1' ? CountingCardDraws : UncountedCardDraws
