// What the board reads of a flow's tasks: the backend client's read and the page's early start of
// it (features/flows/board-start) ask for one address, so the client takes the early answer.

// What the board places and the cards draw (a board holds many cards), and the task fields the task
// dialog and timesheets rely on. Groups and the channel's message count come with the tasks, so a
// card asks for nothing itself.
const FLOW_TASK_FIELDS =
  'id, column_id, title, description, priority, due_date, order_index, created_by, owner_id, free, created_at, updated_at, kb_task_assignees(user_id, kb_profiles(username, full_name, avatar_url)), kb_task_group_assignees(kb_groups(id, name, color)), kb_channels(id, kb_messages(count))'

/**
 * Read through the flow's columns, so the backend finds the tasks by column through its index
 * instead of going over every task the user may read to keep this flow's.
 */
export const FLOW_TASKS_TABLE = 'kb_columns'
export const FLOW_TASKS_SELECT = `kb_tasks(${FLOW_TASK_FIELDS}), flow_id` as const

/** The address of a flow's tasks read, written as the backend client writes it. */
export function flowTasksAddress(backendUrl: string, flowId: string): string {
  const base = backendUrl.endsWith('/') ? backendUrl : `${backendUrl}/`
  const address = new URL(`rest/v1/${FLOW_TASKS_TABLE}`, base)
  address.searchParams.set('select', FLOW_TASKS_SELECT.replace(/\s/g, ''))
  address.searchParams.append('flow_id', `eq.${flowId}`)
  address.searchParams.set('kb_tasks.order', 'order_index.asc')
  return address.toString()
}
