import { readFileSync } from 'node:fs'
import { join } from 'node:path'
import type pg from 'pg'
import { z } from 'zod'

const Email = z.string().email()

const DemoFlows = z.array(
  z.object({
    /** Slug of a demo workspace. */
    workspace: z.string(),
    name: z.string().min(3).max(50),
    description: z.string().max(200).nullable(),
    icon: z.string(),
    /** Demo account e-mail → flow role; the first "owner" is the creator. */
    members: z.record(Email, z.enum(['owner', 'admin', 'member', 'viewer'])),
    columns: z.array(
      z.object({
        name: z.string(),
        tasks: z.array(
          z.object({
            title: z.string(),
            priority: z.number().int().min(1).max(4).nullable(),
            /** Days from the seeding day; negative for past due dates. */
            dueInDays: z.number().int().nullable(),
            /** The first one made the task and is responsible for it. */
            assignees: z.array(Email).min(1),
          }),
        ),
      }),
    ),
  }),
)

export function demoFlows(): z.infer<typeof DemoFlows> {
  return DemoFlows.parse(JSON.parse(readFileSync(join(import.meta.dirname, 'flows.json'), 'utf8')))
}

/** Creates the demo flows that are missing, with their members, columns, tasks and assignees. */
export async function loadFlowSeed(client: pg.ClientBase): Promise<void> {
  const users = await client.query<{ id: string; email: string }>(
    'select id, lower(email) as email from auth.users',
  )
  const userId = (email: string): string => {
    const id = users.rows.find((u) => u.email === email.toLowerCase())?.id
    if (!id) throw new Error(`demo flows: no demo account ${email}`)
    return id
  }
  for (const flow of demoFlows()) {
    const ws = await client.query<{ id: string }>('select id from public.kb_workspaces where slug = $1', [
      flow.workspace,
    ])
    const workspaceId = ws.rows[0]?.id
    if (!workspaceId) throw new Error(`demo flow ${flow.name}: no workspace ${flow.workspace}`)
    const exists = await client.query('select 1 from public.kb_flows where workspace_id = $1 and name = $2', [
      workspaceId,
      flow.name,
    ])
    if (exists.rowCount) continue
    const creator = Object.entries(flow.members).find(([, role]) => role === 'owner')?.[0]
    if (!creator) throw new Error(`demo flow ${flow.name} has no owner`)
    // The creator's owner membership comes from the insert's trigger.
    const created = await client.query<{ id: string }>(
      `insert into public.kb_flows (workspace_id, name, description, icon, created_by,
         order_index) values ($1, $2, $3, $4, $5, (select count(*) from public.kb_flows where workspace_id = $1))
       returning id`,
      [workspaceId, flow.name, flow.description, flow.icon, userId(creator)],
    )
    const flowId = created.rows[0]?.id
    for (const [email, role] of Object.entries(flow.members)) {
      if (email === creator) continue
      await client.query('insert into public.kb_flow_members (flow_id, user_id, role) values ($1, $2, $3)', [
        flowId,
        userId(email),
        role,
      ])
    }
    for (const [columnIndex, column] of flow.columns.entries()) {
      const col = await client.query<{ id: string }>(
        'insert into public.kb_columns (flow_id, name, order_index) values ($1, $2, $3) returning id',
        [flowId, column.name, columnIndex],
      )
      for (const [taskIndex, task] of column.tasks.entries()) {
        const [first, ...others] = task.assignees.map(userId)
        // The responsible person is assigned by the insert's trigger.
        const inserted = await client.query<{ id: string }>(
          `insert into public.kb_tasks (column_id, title, priority, due_date, order_index, created_by, owner_id)
           values ($1, $2, $3, case when $4::int is null then null else date_trunc('day', now()) + make_interval(days => $4::int) + interval '17 hours' end, $5, $6, $6)
           returning id`,
          [col.rows[0]?.id, task.title, task.priority, task.dueInDays, taskIndex, first],
        )
        await client.query(
          'insert into public.kb_task_assignees (task_id, user_id) select $1, unnest($2::uuid[])',
          [inserted.rows[0]?.id, others],
        )
      }
    }
  }
}
