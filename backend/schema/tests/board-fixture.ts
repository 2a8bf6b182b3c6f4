import type { SupabaseClient } from '@supabase/supabase-js'
import type { SignedInUser, TestBackend } from '../../testing/index'

/** Everyone the rights tables speak of: the flow's four roles, a workspace member outside the flow, anon. */
export const ROLES = ['owner', 'admin', 'member', 'viewer', 'outsider', 'anon'] as const
export type Role = (typeof ROLES)[number]
export type Person = Exclude<Role, 'anon'>

/** The flow's roles; the outsider belongs to the workspace but not to the flow, the stranger to neither. */
export type BoardPeople = Record<Person | 'stranger', SignedInUser>

export interface Board {
  workspaceId: string
  flowId: string
  /** Two columns: "To do" (0) and "Done" (1). */
  columnIds: [string, string]
  /** A task in "To do", made by the owner, with the owner and the member assigned. */
  taskId: string
  /** The flow membership row id of each person in the flow. */
  memberIds: Record<'owner' | 'admin' | 'member' | 'viewer', string>
}

const PEOPLE = ['owner', 'admin', 'member', 'viewer', 'outsider', 'stranger'] as const

export async function createBoardPeople(backend: TestBackend, prefix: string): Promise<BoardPeople> {
  const made = await Promise.all(
    PEOPLE.map((name) =>
      backend.createUser({
        email: `${prefix}-${name}@example.test`,
        password: `${name}-password-1`,
        data: { full_name: `${name[0]?.toUpperCase()}${name.slice(1)} ${prefix}` },
      }),
    ),
  )
  return Object.fromEntries(PEOPLE.map((name, i) => [name, made[i]])) as BoardPeople
}

let counter = 0

/**
 * A team workspace of the owner (the admin is its admin, the others plain members, the stranger
 * not in it) with one flow made by the owner, in which admin, member and viewer have their roles.
 */
export async function createBoard(backend: TestBackend, people: BoardPeople): Promise<Board> {
  counter += 1
  const id = (p: SignedInUser) => p.user.id
  const [ws] = await backend.sql<{ id: string }>(
    `insert into kb_workspaces (name, slug, created_by) values ($1, $2, $3) returning id`,
    [`Board team ${counter}`, `board-${process.pid}-${counter}`, id(people.owner)],
  )
  const workspaceId = ws?.id ?? ''
  await backend.sql(
    `insert into kb_workspace_members (workspace_id, user_id, role)
     values ($1, $2, 'admin'), ($1, $3, 'member'), ($1, $4, 'member'), ($1, $5, 'member')`,
    [workspaceId, id(people.admin), id(people.member), id(people.viewer), id(people.outsider)],
  )
  const [flow] = await backend.sql<{ id: string }>(
    `insert into kb_flows (workspace_id, name, icon, created_by) values ($1, 'Launch plan', 'Rocket01Icon', $2)
     returning id`,
    [workspaceId, id(people.owner)],
  )
  const flowId = flow?.id ?? ''
  await backend.sql(
    `insert into kb_flow_members (flow_id, user_id, role)
     values ($1, $2, 'admin'), ($1, $3, 'member'), ($1, $4, 'viewer')`,
    [flowId, id(people.admin), id(people.member), id(people.viewer)],
  )
  const columns = await backend.sql<{ id: string }>(
    `insert into kb_columns (flow_id, name, order_index) values ($1, 'To do', 0), ($1, 'Done', 1) returning id`,
    [flowId],
  )
  const [task] = await backend.sql<{ id: string }>(
    `insert into kb_tasks (column_id, title, created_by, owner_id) values ($1, 'Write the plan', $2, $2) returning id`,
    [columns[0]?.id, id(people.owner)],
  )
  const taskId = task?.id ?? ''
  await backend.sql('insert into kb_task_assignees (task_id, user_id) values ($1, $2)', [
    taskId,
    id(people.member),
  ])
  const rows = await backend.sql<{ id: string; user_id: string }>(
    'select id, user_id from kb_flow_members where flow_id = $1',
    [flowId],
  )
  const nameOf = new Map(PEOPLE.map((name) => [id(people[name]), name]))
  const memberIds = Object.fromEntries(rows.map((r) => [nameOf.get(r.user_id), r.id])) as Board['memberIds']
  return {
    workspaceId,
    flowId,
    columnIds: [columns[0]?.id ?? '', columns[1]?.id ?? ''],
    taskId,
    memberIds,
  }
}

/** The signed-in client of a role, or a signed-out one for anon. */
export function clientOf(backend: TestBackend, people: BoardPeople, role: Role): SupabaseClient {
  return role === 'anon' ? backend.client() : people[role].client
}

/** The roles that may change the flow's content, for tables of allowed and refused cases. */
export const WRITERS: ReadonlySet<Role> = new Set(['owner', 'admin', 'member'])
export const READERS: ReadonlySet<Role> = new Set(['owner', 'admin', 'member', 'viewer'])

/** Runs a block while every write of one kind to a table fails, as a failure halfway through would. */
export async function withFailingWrites(
  backend: TestBackend,
  table: string,
  event: 'insert' | 'update' | 'delete',
  run: () => Promise<void>,
): Promise<void> {
  await backend.sql(`
    create or replace function public.test_refuse_writes() returns trigger language plpgsql as
      $$ begin raise exception 'injected failure'; end $$;
    create trigger test_refuse_writes before ${event} on ${table} for each row execute function public.test_refuse_writes();
  `)
  try {
    await run()
  } finally {
    await backend.sql(
      `drop trigger test_refuse_writes on ${table}; drop function public.test_refuse_writes();`,
    )
  }
}
