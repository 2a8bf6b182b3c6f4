import type { PoolClient } from 'pg'
import type { AppContext } from '../../src/context'
import { FunctionError } from '../../src/functions/define'
import type { Caller } from '../../src/roles'
import { readerLanguage, type ReaderLanguage } from './offline-texts'

// What one answer reads at most, so a large flow costs a bounded read and a bounded prompt.
export const MAX_TASKS = 200
const MAX_COLUMNS = 50
const MAX_FLOWS = 50
const MAX_MEMBERS = 100
const MAX_DESCRIPTION_CHARS = 2000

export interface TaskFacts {
  title: string
  column: string
  due_date: string | null
  priority: number | null
  assignees: string[]
}

export interface FlowFacts {
  kind: 'flow'
  name: string
  description: string | null
  workspace: string
  columns: { name: string; tasks: number }[]
  tasks: TaskFacts[]
  /** More tasks exist than were read. */
  truncated: boolean
}

export interface WorkspaceFacts {
  kind: 'workspace'
  name: string
  flows: { name: string; tasks: number }[]
  members: { name: string; role: string }[]
}

export interface SingleTaskFacts extends TaskFacts {
  kind: 'task'
  flow: string
  description: string | null
}

export type ContextFacts = FlowFacts | WorkspaceFacts | SingleTaskFacts

export type ContextRef = { type: 'flow' | 'workspace' | 'task'; id: string }

const PERSON = `coalesce(nullif(btrim(p.full_name), ''), p.username, 'Someone')`

const ASSIGNEES = `array(
  select ${PERSON} from public.kb_task_assignees a join public.kb_profiles p on p.id = a.user_id
   where a.task_id = t.id order by 1)`

async function one<R>(client: PoolClient, text: string, values: unknown[]): Promise<R> {
  const { rows } = await client.query(text, values)
  if (!rows[0]) throw new FunctionError(404, 'Nothing to talk about was found here')
  return rows[0] as R
}

async function flowFacts(client: PoolClient, flowId: string): Promise<FlowFacts> {
  const flow = await one<{ name: string; description: string | null; workspace: string }>(
    client,
    `select f.name, f.description, w.name as workspace
       from public.kb_flows f join public.kb_workspaces w on w.id = f.workspace_id where f.id = $1`,
    [flowId],
  )
  const columns = await client.query<{ name: string; tasks: number }>(
    `select c.name, (select count(*)::int from public.kb_tasks t where t.column_id = c.id) as tasks
       from public.kb_columns c where c.flow_id = $1 order by c.order_index, c.created_at limit ${MAX_COLUMNS}`,
    [flowId],
  )
  const tasks = await client.query<TaskFacts>(
    `select t.title, c.name as column, t.due_date, t.priority, ${ASSIGNEES} as assignees
       from public.kb_tasks t join public.kb_columns c on c.id = t.column_id
      where c.flow_id = $1 order by t.due_date nulls last, t.created_at limit ${MAX_TASKS + 1}`,
    [flowId],
  )
  return {
    kind: 'flow',
    ...flow,
    columns: columns.rows,
    tasks: tasks.rows.slice(0, MAX_TASKS),
    truncated: tasks.rows.length > MAX_TASKS,
  }
}

async function workspaceFacts(client: PoolClient, workspaceId: string): Promise<WorkspaceFacts> {
  const workspace = await one<{ name: string }>(
    client,
    'select name from public.kb_workspaces where id = $1',
    [workspaceId],
  )
  const flows = await client.query<{ name: string; tasks: number }>(
    `select f.name, (select count(*)::int from public.kb_tasks t join public.kb_columns c on c.id = t.column_id
                      where c.flow_id = f.id) as tasks
       from public.kb_flows f where f.workspace_id = $1 order by f.order_index nulls first, f.name limit ${MAX_FLOWS}`,
    [workspaceId],
  )
  const members = await client.query<{ name: string; role: string }>(
    `select ${PERSON} as name, m.role from public.kb_workspace_members m join public.kb_profiles p on p.id = m.user_id
      where m.workspace_id = $1 order by m.created_at limit ${MAX_MEMBERS}`,
    [workspaceId],
  )
  return { kind: 'workspace', name: workspace.name, flows: flows.rows, members: members.rows }
}

async function taskFacts(client: PoolClient, taskId: string): Promise<SingleTaskFacts> {
  const task = await one<Omit<SingleTaskFacts, 'kind'>>(
    client,
    `select t.title, left(t.description, ${MAX_DESCRIPTION_CHARS}) as description, c.name as column, f.name as flow,
            t.due_date, t.priority, ${ASSIGNEES} as assignees
       from public.kb_tasks t join public.kb_columns c on c.id = t.column_id join public.kb_flows f on f.id = c.flow_id
      where t.id = $1`,
    [taskId],
  )
  return { kind: 'task', ...task }
}

/** The context's data as the caller may read it: the row rules decide, as they do for the app. */
export function readContextFacts(ctx: AppContext, caller: Caller, ref: ContextRef): Promise<ContextFacts> {
  return ctx.db.asCaller<ContextFacts>(
    caller,
    (client) => {
      if (ref.type === 'flow') return flowFacts(client, ref.id)
      if (ref.type === 'workspace') return workspaceFacts(client, ref.id)
      return taskFacts(client, ref.id)
    },
    { readOnly: true },
  )
}

export interface NamedFacts {
  flows: { name: string; workspace: string; tasks: number }[]
  tasks: (TaskFacts & { flow: string })[]
}

const MAX_NAMED = 20

/** The caller's flows and tasks whose names contain a word of the question. */
export function readNamedFacts(ctx: AppContext, caller: Caller, words: string[]): Promise<NamedFacts> {
  const patterns = words.map((w) => `%${w.replace(/[\\%_]/g, (c) => `\\${c}`)}%`)
  return ctx.db.asCaller(
    caller,
    async (client) => {
      const flows = await client.query<NamedFacts['flows'][number]>(
        `select f.name, w.name as workspace,
                (select count(*)::int from public.kb_tasks t join public.kb_columns c on c.id = t.column_id
                  where c.flow_id = f.id) as tasks
           from public.kb_flows f join public.kb_workspaces w on w.id = f.workspace_id
          where cardinality($1::text[]) = 0 or f.name ilike any ($1::text[])
          order by f.name limit ${MAX_NAMED}`,
        [patterns],
      )
      const tasks =
        patterns.length === 0
          ? { rows: [] }
          : await client.query<NamedFacts['tasks'][number]>(
              `select t.title, c.name as column, f.name as flow, t.due_date, t.priority, ${ASSIGNEES} as assignees
                 from public.kb_tasks t join public.kb_columns c on c.id = t.column_id
                 join public.kb_flows f on f.id = c.flow_id
                where t.title ilike any ($1::text[]) order by t.due_date nulls last, t.created_at limit ${MAX_NAMED}`,
              [patterns],
            )
      return { flows: flows.rows, tasks: tasks.rows }
    },
    { readOnly: true },
  )
}

/** The language the caller reads the app in, for answers written here rather than by a model. */
export async function readReaderLanguage(
  ctx: AppContext,
  caller: Caller,
  request: Request,
): Promise<ReaderLanguage> {
  const { rows } = await ctx.db.statementAsCaller<{ language: string | null }>(caller, {
    text: 'select language from public.kb_profiles where id = $1',
    values: [caller.userId],
  })
  return readerLanguage(rows[0]?.language, request.headers.get('accept-language'))
}
