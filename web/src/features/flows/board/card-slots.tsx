import { createContext, useContext, type ComponentType } from 'react'

/**
 * What another feature puts on a card: the timer button and whether the user's timer runs on the
 * task (time tracking), and the task's dialog. The board knows nothing of that feature; the page that shows it composes them.
 */
export interface TaskCardSlots {
  TimerButton?: ComponentType<{ taskId: string; flowId: string }>
  /** Whether the user's running timer is on this task; a card draws again only when that changes. */
  useTimerRunsOn: (taskId: string) => boolean
  /** Opens the task's dialog (a click on the card, or "Edit" in its menu). */
  openTask?: (taskId: string) => void
}

export const NO_CARD_SLOTS: TaskCardSlots = {
  useTimerRunsOn: () => false,
}

export const TaskCardSlotsContext = createContext<TaskCardSlots>(NO_CARD_SLOTS)

export function useTaskCardSlots(): TaskCardSlots {
  return useContext(TaskCardSlotsContext)
}
