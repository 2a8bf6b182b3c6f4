import { createContext, useContext } from 'react'

/**
 * The home's one vertical scroll, which every column's cards are windowed against. Given by the
 * home rather than searched for: each flow's sideways strip also computes as scrollable.
 */
export const MyTasksScrollerContext = createContext<HTMLElement | null>(null)

export function useMyTasksScroller(): HTMLElement | null {
  return useContext(MyTasksScrollerContext)
}
