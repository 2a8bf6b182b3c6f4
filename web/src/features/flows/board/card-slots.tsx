import { createContext, useContext, type ComponentType } from 'react'

/** A group on a card, as the groups feature hands it in. */
export interface CardGroup {
  id: string
  name: string
  color: string | null
}

/**
 * What other features put on a card: the timer button and the running timer (time tracking), the
 * task's groups. The board knows none of those features; the page that shows it composes them.
 */
export interface TaskCardSlots {
  TimerButton?: ComponentType<{ taskId: string; flowId: string }>
  /** The task the user's timer runs on, if any. */
  useRunningTaskId: () => string | null
  useTaskGroups: (taskId: string) => readonly CardGroup[]
}

const NO_GROUPS: readonly CardGroup[] = []

export const NO_CARD_SLOTS: TaskCardSlots = {
  useRunningTaskId: () => null,
  useTaskGroups: () => NO_GROUPS,
}

export const TaskCardSlotsContext = createContext<TaskCardSlots>(NO_CARD_SLOTS)

export function useTaskCardSlots(): TaskCardSlots {
  return useContext(TaskCardSlotsContext)
}
