import { describe, expect, it } from 'vitest'
import type { Column, Flow, MyTask } from '@/features/flows/api/flow-types'
import { myTasksBoardColumns } from './my-tasks-board'

const column = (id: string, order: number) => ({ id, flow_id: 'f', name: id, order_index: order }) as Column
const task = (id: string, columnId: string, order: number, priority: number | null, due: string | null) =>
  ({ id, column_id: columnId, order_index: order, priority, due_date: due }) as MyTask

describe('my tasks board columns', () => {
  it('puts each column’s tasks by their place on the board, whatever their priority or due date', () => {
    // As the read brings them: highest priority first, then the nearest due date.
    const tasks = [
      task('urgent', 'doing', 2, 4, null),
      task('soon', 'todo', 1, 2, '2026-01-01'),
      task('later', 'todo', 0, 2, '2026-03-01'),
      task('none', 'doing', 0, null, null),
    ]
    const columns = myTasksBoardColumns({
      flow: { id: 'f' } as Flow,
      columns: [column('todo', 0), column('doing', 1), column('done', 2)],
      tasks,
    })
    expect(columns.map((c) => [c.column.id, c.tasks.map((t) => t.id)])).toEqual([
      ['todo', ['later', 'soon']],
      ['doing', ['none', 'urgent']],
      ['done', []],
    ])
  })
})
