import type { Column, Flow, MyTask, MyTasksFlowGroup } from './flow-types'

/**
 * One group per flow in the order the flows came, each with its columns by position and the
 * tasks of those columns in the order the tasks came; a task of an unknown column is dropped.
 */
export function buildMyTasksGroups(flows: Flow[], columns: Column[], tasks: MyTask[]): MyTasksFlowGroup[] {
  const groups = new Map<string, MyTasksFlowGroup>(
    flows.map((flow) => [flow.id, { flow, columns: [], tasks: [] }]),
  )
  const flowOfColumn = new Map<string, string>()
  for (const column of [...columns].sort((a, b) => a.order_index - b.order_index)) {
    const group = groups.get(column.flow_id)
    if (!group) continue
    group.columns.push(column)
    flowOfColumn.set(column.id, column.flow_id)
  }
  for (const task of tasks) {
    const flowId = flowOfColumn.get(task.column_id)
    if (flowId) groups.get(flowId)?.tasks.push(task)
  }
  return [...groups.values()]
}
