import { useEffect } from 'react'
import { useUpdateTask } from '@/features/flows/api/board-mutations'
import type { FlowTask } from '@/features/flows/api/flow-types'
import { priorityAfterKey } from './priority'

/** Keys 1 to 4 set (or clear) the priority of the card under the mouse, unless the user is typing. */
export function usePriorityKeys(
  getHoveredTaskId: () => string | null,
  tasks: FlowTask[] | undefined,
  enabled: boolean,
) {
  const update = useUpdateTask()
  const { mutate } = update
  useEffect(() => {
    if (!enabled || !tasks) return
    const onKeyDown = (event: KeyboardEvent) => {
      const hovered = getHoveredTaskId()
      if (!hovered) return
      const target = event.target as HTMLElement | null
      if (target && (target.tagName === 'INPUT' || target.tagName === 'TEXTAREA' || target.isContentEditable))
        return
      const task = tasks.find((candidate) => candidate.id === hovered)
      if (!task) return
      const change = priorityAfterKey(task.priority, event.key)
      if (!change) return
      event.preventDefault()
      mutate({ id: task.id, updates: change })
    }
    window.addEventListener('keydown', onKeyDown)
    return () => window.removeEventListener('keydown', onKeyDown)
  }, [enabled, tasks, getHoveredTaskId, mutate])
}
