import { Profiler, type ProfilerOnRenderCallback, type ReactNode } from 'react'

declare global {
  interface Window {
    /** Set by the board benchmark: how often each card's contents were drawn, by task id. */
    __boardCardRenders?: Record<string, number>
    /** Set by the board benchmark: how often each card's contents were drawn for the first time. */
    __boardCardMounts?: Record<string, number>
  }
}

// The benchmark's build runs React's profiling build, which calls a Profiler's onRender; other
// builds leave the card as it is.
const bench = import.meta.env.VITE_BOARD_BENCH === '1'

function add(counts: Record<string, number> | undefined, taskId: string) {
  if (counts) counts[taskId] = (counts[taskId] ?? 0) + 1
}

const count: ProfilerOnRenderCallback = (taskId, phase) => {
  add(window.__boardCardRenders, taskId)
  if (phase === 'mount') add(window.__boardCardMounts, taskId)
}

/** Counts a card's contents drawn, and drawn for the first time, while the benchmark asks for it. */
export function CardProfiler({ taskId, children }: { taskId: string; children: ReactNode }) {
  return bench ? (
    <Profiler id={taskId} onRender={count}>
      {children}
    </Profiler>
  ) : (
    children
  )
}
