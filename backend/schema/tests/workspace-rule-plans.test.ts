import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import type { Caller } from '../../src/roles'
import { startTestBackend, type SignedInUser, type TestBackend } from '../../testing/index'

// Enough other people and teams that reading every row costs far more than the index: a rule the
// planner cannot use an index for shows up as a sequential scan of its table.
const OTHERS = 1500

let backend: TestBackend
let reader: SignedInUser
let caller: Caller

beforeAll(async () => {
  backend = await startTestBackend()
  reader = await backend.createUser({ email: 'reader@example.test', password: 'reader-password-1' })
  caller = {
    role: 'authenticated',
    claims: { sub: reader.user.id, role: 'authenticated' },
    userId: reader.user.id,
    token: null,
  }
  await backend.sql(
    `insert into auth.users (email, raw_user_meta_data)
     select 'other-' || i || '@example.test', jsonb_build_object('full_name', 'Other ' || i)
     from generate_series(1, $1::int) i`,
    [OTHERS],
  )
  await backend.sql(
    `insert into kb_workspaces (name, slug, created_by)
     select 'Team ' || i, 'team-' || i, u.id
     from generate_series(1, $1::int) i join auth.users u on u.email = 'other-' || i || '@example.test'`,
    [OTHERS],
  )
  await backend.sql(
    `insert into kb_workspace_members (workspace_id, user_id)
     select w.id, u.id from kb_workspaces w
     join auth.users u on u.email = 'other-' || (substr(w.slug, 6)::int % $1::int + 1) || '@example.test'
     where w.slug like 'team-%'`,
    [OTHERS],
  )
  await backend.sql(
    `insert into kb_workspace_members (workspace_id, user_id)
     select id, $1 from kb_workspaces where slug in ('team-1', 'team-2', 'team-3')`,
    [reader.user.id],
  )
  await backend.sql('analyze')
})
afterAll(() => backend?.stop())

interface PlanNode {
  'Node Type': string
  'Relation Name'?: string
  Plans?: PlanNode[]
}

function scannedWhole(node: PlanNode): string[] {
  const own = node['Node Type'] === 'Seq Scan' && node['Relation Name'] ? [node['Relation Name']] : []
  return [...own, ...(node.Plans ?? []).flatMap(scannedWhole)]
}

describe('workspace row rules as other people’s workspaces grow', () => {
  it.each([
    { table: 'kb_workspaces', visible: 4 },
    { table: 'kb_workspace_members', visible: 1 + 3 * 3 },
    { table: 'kb_profiles', visible: 1 + 4 },
  ])('read $table through an index, and still only what the reader shares', async ({ table, visible }) => {
    const { plan, count } = await backend.ctx.db.asCaller(caller, async (c) => {
      const explained = await c.query<{ 'QUERY PLAN': [{ Plan: PlanNode }] }>(
        `explain (format json) select * from public.${table}`,
      )
      const counted = await c.query<{ n: number }>(`select count(*)::int as n from public.${table}`)
      return { plan: explained.rows[0]!['QUERY PLAN'][0].Plan, count: counted.rows[0]!.n }
    })
    expect(scannedWhole(plan)).toEqual([])
    expect(count).toBe(visible)
  })
})
