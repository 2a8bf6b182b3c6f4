import { useCallback, useState } from 'react'
import type { Task } from '@/features/flows/api/flow-types'
import { TaskDetailsDialog } from './TaskDetailsDialog'

/**
 * The task dialog of a page: `openTask` shows it for a task, `dialog` is what to draw. Each task
 * gets a dialog of its own, so nothing of one task's edits carries over to the next.
 */
export function useTaskDetailsDialog() {
  const [task, setTask] = useState<Task | null>(null)
  const [open, setOpen] = useState(false)
  const openTask = useCallback((next: Task) => {
    setTask(next)
    setOpen(true)
  }, [])
  const dialog = task ? (
    <TaskDetailsDialog key={task.id} task={task} open={open} onOpenChange={setOpen} />
  ) : null
  return { openTask, dialog }
}
