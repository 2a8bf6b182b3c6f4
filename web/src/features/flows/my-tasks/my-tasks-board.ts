import type { Column, MyTask, MyTasksFlowGroup } from '@/features/flows/api/flow-types'

export interface MyTasksBoardColumn {
  column: Column
  tasks: MyTask[]
}

/**
 * A flow's columns (already by position) each with its assigned tasks by their place on the board:
 * the read brings the tasks ordered by priority and due date, which the columns do not follow.
 */
export function myTasksBoardColumns(group: MyTasksFlowGroup): MyTasksBoardColumn[] {
  const byColumn = new Map<string, MyTask[]>()
  for (const task of group.tasks) {
    const tasks = byColumn.get(task.column_id)
    if (tasks) tasks.push(task)
    else byColumn.set(task.column_id, [task])
  }
  return group.columns.map((column) => ({
    column,
    tasks: (byColumn.get(column.id) ?? []).sort((a, b) => a.order_index - b.order_index),
  }))
}
