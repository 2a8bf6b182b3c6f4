import { randomUUID } from 'node:crypto'
import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import {
  clientOf,
  createBoard,
  createBoardPeople,
  READERS,
  ROLES,
  WRITERS,
  withFailingWrites,
  type Board,
  type BoardPeople,
  type Role,
} from './board-fixture'

let backend: TestBackend
let people: BoardPeople

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createBoardPeople(backend, 'flows')
})
afterAll(async () => backend?.stop())

const roleOf = async (flowId: string, userId: string): Promise<string | null> => {
  const [row] = await backend.sql<{ role: string }>(
    'select role from kb_flow_members where flow_id = $1 and user_id = $2',
    [flowId, userId],
  )
  return row?.role ?? null
}

const flowRow = async (flowId: string) =>
  (
    await backend.sql<{ name: string; free: boolean }>('select name, free from kb_flows where id = $1', [
      flowId,
    ])
  )[0]

describe('reading a flow', () => {
  test.each(ROLES.map((role) => ({ role, sees: READERS.has(role) })))(
    '$role sees the flow and its members: $sees',
    async ({ role, sees }) => {
      const board = await createBoard(backend, people)
      const client = clientOf(backend, people, role)
      const flows = await client.from('kb_flows').select('id, name').eq('id', board.flowId)
      const members = await client
        .from('kb_flow_members')
        .select('role, kb_profiles (full_name)')
        .eq('flow_id', board.flowId)
        .order('joined_at')
      if (role === 'anon') {
        expect(flows.error?.code).toBe('42501')
        expect(members.error?.code).toBe('42501')
        return
      }
      expect(flows.data).toEqual(sees ? [{ id: board.flowId, name: 'Launch plan' }] : [])
      expect(members.data?.map((m) => m.role)).toEqual(sees ? ['owner', 'admin', 'member', 'viewer'] : [])
      if (sees) expect(members.data?.[0]?.kb_profiles).toEqual({ full_name: 'Owner flows' })
    },
  )

  test('a member who left the workspace no longer sees its flows', async () => {
    const board = await createBoard(backend, people)
    await backend.sql('delete from kb_workspace_members where workspace_id = $1 and user_id = $2', [
      board.workspaceId,
      people.member.user.id,
    ])
    const { data } = await people.member.client.from('kb_flows').select('id').eq('id', board.flowId)
    expect(data).toEqual([])
  })
})

describe('creating a flow', () => {
  test.each(
    (['owner', 'admin', 'member', 'outsider', 'stranger', 'anon'] as const).map((who) => ({
      who,
      allowed: who !== 'stranger' && who !== 'anon',
    })),
  )('$who creates a flow in the workspace: $allowed', async ({ who, allowed }) => {
    const board = await createBoard(backend, people)
    const client = who === 'anon' ? backend.client() : people[who].client
    const { data, error } = await client
      .from('kb_flows')
      .insert({ workspace_id: board.workspaceId, name: 'New flow', description: null, icon: 'StarIcon' })
      .select()
      .single()
    const stored = await backend.sql<{ id: string; created_by: string }>(
      `select id, created_by from kb_flows where workspace_id = $1 and name = 'New flow'`,
      [board.workspaceId],
    )
    if (!allowed) {
      expect(error?.code).toBe('42501')
      expect(stored).toEqual([])
      return
    }
    expect(error).toBeNull()
    const creator = people[who as 'owner'].user.id
    expect(data).toMatchObject({ name: 'New flow', icon: 'StarIcon', order_index: null, free: false })
    expect(stored).toEqual([{ id: data?.id, created_by: creator }])
    expect(await roleOf(data?.id, creator)).toBe('owner')
  })

  test('the creator is the signed-in user, whatever the client names', async () => {
    const board = await createBoard(backend, people)
    const { error } = await people.member.client
      .from('kb_flows')
      .insert({ workspace_id: board.workspaceId, name: 'Not mine', created_by: people.owner.user.id })
    expect(error?.code).toBe('42501')
    expect(await backend.sql(`select 1 from kb_flows where name = 'Not mine'`)).toEqual([])
  })

  test('a retry with the same id finds the first flow and makes no second one', async () => {
    const board = await createBoard(backend, people)
    const id = randomUUID()
    const insert = () =>
      people.member.client.from('kb_flows').insert({ id, workspace_id: board.workspaceId, name: 'Retried' })
    expect((await insert()).error).toBeNull()
    expect((await insert()).error?.code).toBe('23505')
    // The client's own membership step tolerates the row the backend already wrote.
    const own = await people.member.client
      .from('kb_flow_members')
      .upsert(
        { flow_id: id, user_id: people.member.user.id, role: 'owner' },
        { onConflict: 'flow_id,user_id', ignoreDuplicates: true },
      )
    expect(own.error).toBeNull()
    expect(await backend.sql(`select id from kb_flows where name = 'Retried'`)).toEqual([{ id }])
    expect(await backend.sql('select role from kb_flow_members where flow_id = $1', [id])).toEqual([
      { role: 'owner' },
    ])
  })

  test('when the owner membership cannot be written, no flow is left behind', async () => {
    const board = await createBoard(backend, people)
    await withFailingWrites(backend, 'kb_flow_members', 'insert', async () => {
      const { error } = await people.member.client
        .from('kb_flows')
        .insert({ workspace_id: board.workspaceId, name: 'Half made' })
      expect(error?.message).toMatch(/injected failure/)
    })
    expect(await backend.sql(`select 1 from kb_flows where name = 'Half made'`)).toEqual([])
  })

  test.each([
    { name: 'a name of 2 characters', row: { name: 'ab' } },
    { name: 'a name of 51 characters', row: { name: 'x'.repeat(51) } },
    { name: 'a description of 201 characters', row: { name: 'Fine', description: 'd'.repeat(201) } },
  ])('refuses $name', async ({ row }) => {
    const board = await createBoard(backend, people)
    const { error } = await people.owner.client
      .from('kb_flows')
      .insert({ workspace_id: board.workspaceId, ...row })
    expect(error?.code).toBe('23514')
  })
})

describe('changing and deleting a flow', () => {
  test.each(ROLES.map((role) => ({ role, allowed: WRITERS.has(role) })))(
    '$role renames the flow and changes its icon: $allowed',
    async ({ role, allowed }) => {
      const board = await createBoard(backend, people)
      const { data } = await clientOf(backend, people, role)
        .from('kb_flows')
        .update({ name: 'Renamed plan', icon: 'BulbIcon' })
        .eq('id', board.flowId)
        .select('name')
      expect(data ?? []).toEqual(allowed ? [{ name: 'Renamed plan' }] : [])
      expect((await flowRow(board.flowId))?.name).toBe(allowed ? 'Renamed plan' : 'Launch plan')
    },
  )

  // The owner and admin of the flow are also the workspace's owner and admin; the member is a
  // plain workspace member.
  const freeCases: { role: Role; outcome: 'changed' | 'refused' | 'unseen' }[] = [
    { role: 'owner', outcome: 'changed' },
    { role: 'admin', outcome: 'changed' },
    { role: 'member', outcome: 'refused' },
    { role: 'viewer', outcome: 'unseen' },
    { role: 'outsider', outcome: 'unseen' },
  ]
  test.each(freeCases)('$role marks the flow not billable: $outcome', async ({ role, outcome }) => {
    const board = await createBoard(backend, people)
    const { error } = await clientOf(backend, people, role)
      .from('kb_flows')
      .update({ free: true })
      .eq('id', board.flowId)
    if (outcome === 'refused') expect(error?.message).toMatch(/Only workspace owners and admins/)
    else expect(error).toBeNull()
    expect((await flowRow(board.flowId))?.free).toBe(outcome === 'changed')
  })

  test('a plain member saving the flow with its billing flag unchanged passes', async () => {
    const board = await createBoard(backend, people)
    await backend.sql('update kb_flows set free = true where id = $1', [board.flowId])
    const { error } = await people.member.client
      .from('kb_flows')
      .update({ name: 'Kept free', free: true })
      .eq('id', board.flowId)
    expect(error).toBeNull()
    expect(await flowRow(board.flowId)).toEqual({ name: 'Kept free', free: true })
  })

  test.each(ROLES.map((role) => ({ role, allowed: role === 'owner' })))(
    '$role deletes the flow: $allowed',
    async ({ role, allowed }) => {
      const board = await createBoard(backend, people)
      await clientOf(backend, people, role).from('kb_flows').delete().eq('id', board.flowId)
      expect(await backend.sql('select 1 from kb_flows where id = $1', [board.flowId])).toHaveLength(
        allowed ? 0 : 1,
      )
    },
  )

  test('deleting a flow deletes its columns, tasks, assignees, members and pins', async () => {
    const board = await createBoard(backend, people)
    await backend.sql(
      `insert into kb_user_pinned_items (user_id, item_type, item_id, flow_id) values ($1, 'task', $2, $3)`,
      [people.member.user.id, board.taskId, board.flowId],
    )
    expect((await people.owner.client.from('kb_flows').delete().eq('id', board.flowId)).error).toBeNull()
    const [left] = await backend.sql<Record<string, string>>(
      `select (select count(*) from kb_columns where flow_id = $1)::text as columns,
              (select count(*) from kb_tasks where column_id = any($2))::text as tasks,
              (select count(*) from kb_task_assignees where task_id = $3)::text as assignees,
              (select count(*) from kb_flow_members where flow_id = $1)::text as members,
              (select count(*) from kb_user_pinned_items where flow_id = $1)::text as pins`,
      [board.flowId, board.columnIds, board.taskId],
    )
    expect(left).toEqual({ columns: '0', tasks: '0', assignees: '0', members: '0', pins: '0' })
  })
})

describe('flow members', () => {
  const addCases: { who: Role; role: string; added: boolean }[] = [
    { who: 'owner', role: 'member', added: true },
    { who: 'admin', role: 'viewer', added: true },
    { who: 'owner', role: 'owner', added: true },
    { who: 'admin', role: 'owner', added: false },
    { who: 'member', role: 'member', added: false },
    { who: 'viewer', role: 'member', added: false },
    { who: 'outsider', role: 'member', added: false },
    { who: 'anon', role: 'member', added: false },
  ]
  test.each(addCases)('$who adds the outsider as $role: $added', async ({ who, role, added }) => {
    const board = await createBoard(backend, people)
    const { data } = await clientOf(backend, people, who)
      .from('kb_flow_members')
      .insert({ flow_id: board.flowId, user_id: people.outsider.user.id, role })
      .select('role, kb_profiles (full_name)')
      .single()
    expect(data).toEqual(added ? { role, kb_profiles: { full_name: 'Outsider flows' } } : null)
    expect(await roleOf(board.flowId, people.outsider.user.id)).toBe(added ? role : null)
  })

  test('nobody gets a place in a flow without being in its workspace', async () => {
    const board = await createBoard(backend, people)
    const { error } = await people.owner.client
      .from('kb_flow_members')
      .insert({ flow_id: board.flowId, user_id: people.stranger.user.id, role: 'member' })
    expect(error?.code).toBe('42501')
    expect(await roleOf(board.flowId, people.stranger.user.id)).toBeNull()
  })

  // target: whose row; to: the new role; expected: the role stored afterwards.
  const roleCases: {
    name: string
    who: Role
    target: keyof Board['memberIds']
    to: string
    expected: string
  }[] = [
    {
      name: 'owner makes the member an admin',
      who: 'owner',
      target: 'member',
      to: 'admin',
      expected: 'admin',
    },
    {
      name: 'admin makes the viewer a member',
      who: 'admin',
      target: 'viewer',
      to: 'member',
      expected: 'member',
    },
    { name: 'owner makes the admin an owner', who: 'owner', target: 'admin', to: 'owner', expected: 'owner' },
    {
      name: 'admin cannot make anyone an owner',
      who: 'admin',
      target: 'member',
      to: 'owner',
      expected: 'member',
    },
    { name: 'admin cannot demote the owner', who: 'admin', target: 'owner', to: 'viewer', expected: 'owner' },
    { name: 'member cannot change roles', who: 'member', target: 'viewer', to: 'member', expected: 'viewer' },
    {
      name: 'viewer cannot promote themselves',
      who: 'viewer',
      target: 'viewer',
      to: 'admin',
      expected: 'viewer',
    },
    {
      name: 'outsider cannot change roles',
      who: 'outsider',
      target: 'viewer',
      to: 'member',
      expected: 'viewer',
    },
  ]
  test.each(roleCases)('$name', async ({ who, target, to, expected }) => {
    const board = await createBoard(backend, people)
    await clientOf(backend, people, who)
      .from('kb_flow_members')
      .update({ role: to })
      .eq('id', board.memberIds[target])
    expect(await roleOf(board.flowId, people[target].user.id)).toBe(expected)
  })

  const removeCases: { name: string; who: Role; target: keyof Board['memberIds']; removed: boolean }[] = [
    { name: 'owner removes the admin', who: 'owner', target: 'admin', removed: true },
    { name: 'admin removes the viewer', who: 'admin', target: 'viewer', removed: true },
    { name: 'admin cannot remove the owner', who: 'admin', target: 'owner', removed: false },
    { name: 'member cannot remove the viewer', who: 'member', target: 'viewer', removed: false },
    { name: 'viewer leaves', who: 'viewer', target: 'viewer', removed: true },
    { name: 'outsider cannot remove anyone', who: 'outsider', target: 'member', removed: false },
  ]
  test.each(removeCases)('$name', async ({ who, target, removed }) => {
    const board = await createBoard(backend, people)
    await clientOf(backend, people, who).from('kb_flow_members').delete().eq('id', board.memberIds[target])
    expect(await roleOf(board.flowId, people[target].user.id)).toBe(removed ? null : target)
  })

  test('the last owner is neither removed nor demoted; with a second owner they may go', async () => {
    const board = await createBoard(backend, people)
    const demote = await people.owner.client
      .from('kb_flow_members')
      .update({ role: 'admin' })
      .eq('id', board.memberIds.owner)
    expect(demote.error).toMatchObject({
      code: 'P0001',
      message: expect.stringMatching(/last owner of a flow/),
    })
    const leave = () => people.owner.client.from('kb_flow_members').delete().eq('id', board.memberIds.owner)
    expect((await leave()).error?.message).toMatch(/last owner of a flow/)
    expect(await roleOf(board.flowId, people.owner.user.id)).toBe('owner')

    await people.owner.client
      .from('kb_flow_members')
      .update({ role: 'owner' })
      .eq('id', board.memberIds.admin)
    expect((await leave()).error).toBeNull()
    expect(await roleOf(board.flowId, people.owner.user.id)).toBeNull()
  })

  test('a membership cannot be moved to another person', async () => {
    const board = await createBoard(backend, people)
    const { error } = await people.owner.client
      .from('kb_flow_members')
      .update({ user_id: people.outsider.user.id })
      .eq('id', board.memberIds.member)
    expect(error?.code).toBe('42501')
  })
})

describe("a flow's channels", () => {
  const channel = (board: Board) => ({
    name: 'General',
    description: 'General discussion for this flow',
    flow_id: board.flowId,
    is_private: false,
  })

  test.each(ROLES.map((role) => ({ role, allowed: WRITERS.has(role) })))(
    '$role starts a flow channel and joins it: $allowed',
    async ({ role, allowed }) => {
      const board = await createBoard(backend, people)
      const client = clientOf(backend, people, role)
      const created = await client
        .from('kb_channels')
        .insert({ ...channel(board), created_by: role === 'anon' ? null : people[role].user.id })
        .select('id')
        .single()
      if (!allowed) {
        expect(created.error?.code).toBe('42501')
        expect(await backend.sql('select 1 from kb_channels where flow_id = $1', [board.flowId])).toEqual([])
        return
      }
      expect(created.error).toBeNull()
      const joined = await client
        .from('kb_channel_members')
        .insert({ channel_id: created.data?.id, user_id: people[role as 'owner'].user.id })
      expect(joined.error).toBeNull()
    },
  )

  test("the flow's members read its open channels; others do not", async () => {
    const board = await createBoard(backend, people)
    await backend.sql('insert into kb_channels (name, flow_id, created_by) values ($1, $2, $3)', [
      'General',
      board.flowId,
      people.owner.user.id,
    ])
    const seen = async (who: 'viewer' | 'outsider') =>
      (await people[who].client.from('kb_channels').select('name').eq('flow_id', board.flowId)).data
    expect(await seen('viewer')).toEqual([{ name: 'General' }])
    expect(await seen('outsider')).toEqual([])
  })

  test('a workspace channel cannot be slipped into a flow the creator is not in', async () => {
    const board = await createBoard(backend, people)
    const { error } = await people.outsider.client.from('kb_channels').insert({
      ...channel(board),
      workspace_id: board.workspaceId,
      created_by: people.outsider.user.id,
    })
    expect(error?.code).toBe('42501')
  })
})
