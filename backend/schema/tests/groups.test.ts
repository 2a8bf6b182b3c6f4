import type { SupabaseClient } from '@supabase/supabase-js'
import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { createPeople, createTeam, type People, type Team } from '../../testing/people'
import {
  clientOf as boardClientOf,
  createBoard,
  createBoardPeople,
  ROLES as BOARD_ROLES,
  WRITERS,
  READERS,
  withFailingWrites,
  type BoardPeople,
} from './board-fixture'

let backend: TestBackend
let people: People
let boardPeople: BoardPeople

beforeAll(async () => {
  backend = await startTestBackend()
  ;[people, boardPeople] = await Promise.all([
    createPeople(backend, 'groups'),
    createBoardPeople(backend, 'taskgroups'),
  ])
})
afterAll(async () => backend?.stop())

const ROLES = ['owner', 'admin', 'member', 'outsider', 'anon'] as const
type Role = (typeof ROLES)[number]
const MANAGERS: ReadonlySet<Role> = new Set(['owner', 'admin'])
const MEMBERS: ReadonlySet<Role> = new Set(['owner', 'admin', 'member'])

const clientOf = (role: Role): SupabaseClient => (role === 'anon' ? backend.client() : people[role].client)
const idOf = (role: Exclude<Role, 'anon'>) => people[role].user.id
const sorted = (...ids: string[]) => [...ids].sort()

/** A group of the team made as the database owner, with the given people in it. */
async function makeGroup(
  workspaceId: string,
  name: string,
  memberIds: string[] = [],
  createdBy = idOf('owner'),
): Promise<string> {
  const [row] = await backend.sql<{ id: string }>(
    `insert into kb_groups (workspace_id, name, color, icon, created_by)
     values ($1, $2, '#10b981', 'Rocket01Icon', $3) returning id`,
    [workspaceId, name, createdBy],
  )
  const id = row?.id ?? ''
  for (const userId of memberIds)
    await backend.sql('insert into kb_group_members (group_id, user_id, added_by) values ($1, $2, $3)', [
      id,
      userId,
      createdBy,
    ])
  return id
}

async function makeGroupMember(groupId: string, userId: string) {
  await backend.sql('insert into kb_group_members (group_id, user_id) values ($1, $2)', [groupId, userId])
}

const groupsOf = (workspaceId: string) =>
  backend.sql<{ name: string; created_by: string | null; order_index: number }>(
    'select name, created_by, order_index from kb_groups where workspace_id = $1 order by order_index, name',
    [workspaceId],
  )

const membersOf = async (groupId: string) =>
  (
    await backend.sql<{ user_id: string }>(
      'select user_id from kb_group_members where group_id = $1 order by user_id',
      [groupId],
    )
  ).map((r) => r.user_id)

describe('reading groups', () => {
  test.each(ROLES.map((role) => ({ role, sees: MEMBERS.has(role) })))(
    '$role reads the groups and their members with profiles: $sees',
    async ({ role, sees }) => {
      const team = await createTeam(backend, people)
      const groupId = await makeGroup(team.id, 'Design', [idOf('member')])
      const groups = await clientOf(role).from('kb_groups').select('*').eq('workspace_id', team.id)
      const members = await clientOf(role)
        .from('kb_group_members')
        .select('*, kb_profiles!kb_group_members_user_id_fkey(*)')
        .eq('group_id', groupId)
        .order('added_at', { ascending: true })
      if (role === 'anon') {
        expect(groups.error?.code).toBe('42501')
        expect(members.error?.code).toBe('42501')
        return
      }
      if (!sees) {
        expect(groups.data).toEqual([])
        expect(members.data).toEqual([])
        return
      }
      expect(groups.data).toEqual([
        expect.objectContaining({ id: groupId, name: 'Design', color: '#10b981', icon: 'Rocket01Icon' }),
      ])
      expect(members.data).toEqual([
        expect.objectContaining({
          user_id: idOf('member'),
          added_by: idOf('owner'),
          kb_profiles: expect.objectContaining({ id: idOf('member'), full_name: 'Member groups' }),
        }),
      ])
    },
  )
})

describe('creating a group with its members', () => {
  test.each(ROLES.map((role) => ({ role, allowed: MANAGERS.has(role) })))(
    '$role creates a group with two members in one call: $allowed',
    async ({ role, allowed }) => {
      const team = await createTeam(backend, people)
      const { data, error } = await clientOf(role).rpc('kb_create_group', {
        p_workspace_id: team.id,
        p_name: 'Support',
        p_description: 'First line',
        p_color: '#ef4444',
        p_icon: 'Call02Icon',
        p_member_ids: [idOf('admin'), idOf('member')],
      })
      const stored = await groupsOf(team.id)
      if (!allowed) {
        if (role === 'anon') expect(error?.code).toBe('42501')
        else expect(error?.message).toMatch(/Only workspace owners and admins can create groups/)
        expect(stored).toEqual([])
        return
      }
      expect(error).toBeNull()
      const caller = idOf(role as 'owner')
      expect(data).toMatchObject({ name: 'Support', description: 'First line', created_by: caller })
      expect(stored).toEqual([{ name: 'Support', created_by: caller, order_index: 0 }])
      const added = await backend.sql<{ user_id: string; added_by: string }>(
        'select user_id, added_by from kb_group_members where group_id = $1 order by user_id',
        [data?.id],
      )
      expect(added).toEqual(
        sorted(idOf('admin'), idOf('member')).map((user_id) => ({ user_id, added_by: caller })),
      )
    },
  )

  test('a member step that fails halfway leaves no group, and pressing again makes exactly one', async () => {
    const team = await createTeam(backend, people)
    const input = {
      p_workspace_id: team.id,
      p_name: 'Halfway',
      p_member_ids: [idOf('member')],
      p_id: crypto.randomUUID(),
    }
    await withFailingWrites(backend, 'kb_group_members', 'insert', async () => {
      const { error } = await people.owner.client.rpc('kb_create_group', input)
      expect(error?.message).toMatch(/injected failure/)
    })
    expect(await groupsOf(team.id)).toEqual([])

    const first = await people.owner.client.rpc('kb_create_group', input)
    const again = await people.owner.client.rpc('kb_create_group', input)
    expect(first.error).toBeNull()
    expect(again.data).toEqual(first.data)
    expect(await groupsOf(team.id)).toHaveLength(1)
    expect(await membersOf(input.p_id)).toEqual([idOf('member')])
  })

  test.each([
    {
      what: 'someone outside the workspace among the members',
      input: (team: Team) => ({
        p_workspace_id: team.id,
        p_name: 'Mixed',
        p_member_ids: [idOf('member'), idOf('outsider')],
      }),
      refusal: /Only members of the workspace can be added to a group/,
    },
    {
      what: 'a name of two characters',
      input: (team: Team) => ({ p_workspace_id: team.id, p_name: 'ab' }),
      refusal: /kb_groups_name_check/,
    },
    {
      what: 'a description of 201 characters',
      input: (team: Team) => ({ p_workspace_id: team.id, p_name: 'Long', p_description: 'x'.repeat(201) }),
      refusal: /kb_groups_description_check/,
    },
    {
      what: 'a colour outside the palette',
      input: (team: Team) => ({ p_workspace_id: team.id, p_name: 'Colour', p_color: 'red' }),
      refusal: /kb_groups_color_check/,
    },
  ])('$what refuses the whole creation', async ({ input, refusal }) => {
    const team = await createTeam(backend, people)
    const { error } = await people.owner.client.rpc('kb_create_group', input(team))
    expect(error?.message).toMatch(refusal)
    expect(await groupsOf(team.id)).toEqual([])
  })

  test('the limits themselves are accepted: 3 and 50 characters of name, 200 of description', async () => {
    const team = await createTeam(backend, people)
    for (const [name, description] of [
      ['abc', null],
      ['n'.repeat(50), 'd'.repeat(200)],
    ])
      expect(
        (
          await people.owner.client.rpc('kb_create_group', {
            p_workspace_id: team.id,
            p_name: name ?? '',
            ...(description ? { p_description: description } : {}),
          })
        ).error,
      ).toBeNull()
    expect((await groupsOf(team.id)).map((g) => g.order_index)).toEqual([0, 1])
  })

  test('no groups in a personal workspace', async () => {
    const [personal] = await backend.sql<{ id: string }>(
      'select id from kb_workspaces where created_by = $1 and is_personal',
      [idOf('owner')],
    )
    const { error } = await people.owner.client.rpc('kb_create_group', {
      p_workspace_id: personal?.id ?? '',
      p_name: 'Just me',
    })
    expect(error?.message).toMatch(/Groups belong to team workspaces/)
    expect(await groupsOf(personal?.id ?? '')).toEqual([])
  })

  test.each(ROLES.map((role) => ({ role, allowed: MANAGERS.has(role) })))(
    '$role inserts a group row directly through REST: $allowed',
    async ({ role, allowed }) => {
      const team = await createTeam(backend, people)
      const { error } = await clientOf(role)
        .from('kb_groups')
        .insert({ workspace_id: team.id, name: 'Direct' })
      expect(error?.code ?? null).toBe(allowed ? null : '42501')
      expect(await groupsOf(team.id)).toEqual(
        allowed ? [{ name: 'Direct', created_by: idOf(role as 'owner'), order_index: 0 }] : [],
      )
    },
  )

  test.each([
    { field: 'created_by', table: 'kb_groups' },
    { field: 'order_index', table: 'kb_groups' },
    { field: 'added_by', table: 'kb_group_members' },
  ])('the server sets $field: a client naming it is refused', async ({ field, table }) => {
    const team = await createTeam(backend, people)
    const groupId = await makeGroup(team.id, 'Named')
    const row: Record<string, unknown> =
      table === 'kb_groups'
        ? { workspace_id: team.id, name: 'Forged', [field]: field === 'order_index' ? 7 : idOf('member') }
        : { group_id: groupId, user_id: idOf('member'), [field]: idOf('member') }
    const { error } = await people.admin.client.from(table).insert(row)
    expect(error?.code).toBe('42501')
    expect(await groupsOf(team.id)).toEqual([{ name: 'Named', created_by: idOf('owner'), order_index: 0 }])
    expect(await membersOf(groupId)).toEqual([])
  })
})

describe('changing and deleting groups', () => {
  test.each(ROLES.map((role) => ({ role, allowed: MANAGERS.has(role) })))(
    '$role edits a group: $allowed',
    async ({ role, allowed }) => {
      const team = await createTeam(backend, people)
      const groupId = await makeGroup(team.id, 'Design')
      await clientOf(role)
        .from('kb_groups')
        .update({ name: 'Brand', description: 'Logos', color: '#8b5cf6', icon: 'Idea01Icon' })
        .eq('id', groupId)
      const [row] = await backend.sql('select name, description, color, icon from kb_groups where id = $1', [
        groupId,
      ])
      expect(row).toEqual(
        allowed
          ? { name: 'Brand', description: 'Logos', color: '#8b5cf6', icon: 'Idea01Icon' }
          : { name: 'Design', description: null, color: '#10b981', icon: 'Rocket01Icon' },
      )
    },
  )

  test.each(ROLES.map((role) => ({ role, allowed: MANAGERS.has(role) })))(
    '$role deletes a group, and its members with it: $allowed',
    async ({ role, allowed }) => {
      const team = await createTeam(backend, people)
      const groupId = await makeGroup(team.id, 'Design', [idOf('member')])
      await clientOf(role).from('kb_groups').delete().eq('id', groupId)
      expect(await groupsOf(team.id)).toHaveLength(allowed ? 0 : 1)
      expect(await membersOf(groupId)).toEqual(allowed ? [] : [idOf('member')])
    },
  )

  test('a group cannot be moved to another workspace or reordered by the client', async () => {
    const team = await createTeam(backend, people)
    const other = await createTeam(backend, people)
    const groupId = await makeGroup(team.id, 'Design')
    for (const change of [{ workspace_id: other.id }, { order_index: 5 }, { created_by: idOf('admin') }]) {
      const { error } = await people.owner.client.from('kb_groups').update(change).eq('id', groupId)
      expect(error?.code).toBe('42501')
    }
    expect(await groupsOf(team.id)).toEqual([{ name: 'Design', created_by: idOf('owner'), order_index: 0 }])
  })
})

describe('group members', () => {
  test.each(ROLES.map((role) => ({ role, allowed: MANAGERS.has(role) })))(
    '$role adds two members in one request and removes one: $allowed',
    async ({ role, allowed }) => {
      const team = await createTeam(backend, people)
      const groupId = await makeGroup(team.id, 'Design')
      await clientOf(role)
        .from('kb_group_members')
        .insert([
          { group_id: groupId, user_id: idOf('admin') },
          { group_id: groupId, user_id: idOf('member') },
        ])
      const afterAdd = await backend.sql<{ user_id: string; added_by: string }>(
        'select user_id, added_by from kb_group_members where group_id = $1 order by user_id',
        [groupId],
      )
      if (!allowed) {
        expect(afterAdd).toEqual([])
        await makeGroupMember(groupId, idOf('member'))
      } else {
        const caller = idOf(role as 'owner')
        expect(afterAdd).toEqual(
          sorted(idOf('admin'), idOf('member')).map((user_id) => ({ user_id, added_by: caller })),
        )
      }
      await clientOf(role)
        .from('kb_group_members')
        .delete()
        .eq('group_id', groupId)
        .eq('user_id', idOf('member'))
      expect(await membersOf(groupId)).toEqual(allowed ? [idOf('admin')] : [idOf('member')])
    },
  )

  test('only people of the workspace are put in a group, each at most once', async () => {
    const team = await createTeam(backend, people)
    const groupId = await makeGroup(team.id, 'Design', [idOf('member')])
    const outsider = await people.owner.client
      .from('kb_group_members')
      .insert({ group_id: groupId, user_id: idOf('outsider') })
    expect(outsider.error?.code).toBe('42501')
    const twice = await people.owner.client
      .from('kb_group_members')
      .insert({ group_id: groupId, user_id: idOf('member') })
    expect(twice.error?.code).toBe('23505')
    expect(await membersOf(groupId)).toEqual([idOf('member')])
  })

  test("whoever leaves the workspace leaves its groups, and no other workspace's", async () => {
    const team = await createTeam(backend, people)
    const other = await createTeam(backend, people)
    const groupId = await makeGroup(team.id, 'Design', [idOf('member'), idOf('admin')])
    const otherGroupId = await makeGroup(other.id, 'Sales', [idOf('member')])
    const { error } = await people.member.client
      .from('kb_workspace_members')
      .delete()
      .eq('id', team.memberIds.member ?? '')
    expect(error).toBeNull()
    expect(await membersOf(groupId)).toEqual([idOf('admin')])
    expect(await membersOf(otherGroupId)).toEqual([idOf('member')])
  })
})

describe("a task's groups", () => {
  const boardId = (name: keyof BoardPeople) => boardPeople[name].user.id

  /** A board with two groups of its workspace, the first already on the task. */
  async function boardWithGroups() {
    const board = await createBoard(backend, boardPeople)
    const groups = await backend.sql<{ id: string }>(
      `insert into kb_groups (workspace_id, name, created_by) values ($1, 'Design', $2), ($1, 'Sales', $2)
       returning id`,
      [board.workspaceId, boardId('owner')],
    )
    const [design, sales] = groups.map((g) => g.id) as [string, string]
    await backend.sql('insert into kb_task_group_assignees (task_id, group_id) values ($1, $2)', [
      board.taskId,
      design,
    ])
    return { board, design, sales }
  }

  const taskGroupsOf = async (taskId: string) =>
    (
      await backend.sql<{ group_id: string }>(
        'select group_id from kb_task_group_assignees where task_id = $1 order by group_id',
        [taskId],
      )
    ).map((r) => r.group_id)

  test.each(BOARD_ROLES.map((role) => ({ role, sees: READERS.has(role) })))(
    "$role reads the task's groups with the group embedded: $sees",
    async ({ role, sees }) => {
      const { board, design } = await boardWithGroups()
      const { data, error } = await boardClientOf(backend, boardPeople, role)
        .from('kb_task_group_assignees')
        .select('*, kb_groups(*)')
        .eq('task_id', board.taskId)
      if (role === 'anon') {
        expect(error?.code).toBe('42501')
        return
      }
      expect(data).toEqual(
        sees
          ? [
              expect.objectContaining({
                group_id: design,
                kb_groups: expect.objectContaining({ name: 'Design' }),
              }),
            ]
          : [],
      )
    },
  )

  test.each(BOARD_ROLES.map((role) => ({ role, allowed: WRITERS.has(role) })))(
    "$role sets the task's groups to exactly the wanted set: $allowed",
    async ({ role, allowed }) => {
      const { board, design, sales } = await boardWithGroups()
      const { data, error } = await boardClientOf(backend, boardPeople, role).rpc('kb_set_task_groups', {
        p_task_id: board.taskId,
        p_group_ids: [sales],
      })
      if (!allowed) {
        expect(error?.code).toBe('42501')
        expect(await taskGroupsOf(board.taskId)).toEqual([design])
        return
      }
      expect(error).toBeNull()
      expect(data).toEqual({ taskId: board.taskId, groupIds: [sales], added: [sales], removed: [design] })
      expect(await taskGroupsOf(board.taskId)).toEqual([sales])
    },
  )

  test('setting the same set again changes nothing', async () => {
    const { board, design } = await boardWithGroups()
    const [before] = await backend.sql(
      'select id, assigned_at from kb_task_group_assignees where task_id = $1',
      [board.taskId],
    )
    const { data } = await boardPeople.member.client.rpc('kb_set_task_groups', {
      p_task_id: board.taskId,
      p_group_ids: [design, design],
    })
    expect(data).toEqual({ taskId: board.taskId, groupIds: [design], added: [], removed: [] })
    expect(
      await backend.sql('select id, assigned_at from kb_task_group_assignees where task_id = $1', [
        board.taskId,
      ]),
    ).toEqual([before])
  })

  test('a failure halfway, after the removals, leaves the old set whole', async () => {
    const { board, design, sales } = await boardWithGroups()
    await withFailingWrites(backend, 'kb_task_group_assignees', 'insert', async () => {
      const { error } = await boardPeople.member.client.rpc('kb_set_task_groups', {
        p_task_id: board.taskId,
        p_group_ids: [sales],
      })
      expect(error?.message).toMatch(/injected failure/)
    })
    expect(await taskGroupsOf(board.taskId)).toEqual([design])
  })

  test('a group of another workspace is refused, directly or through the call, and the old set stays', async () => {
    const { board, design } = await boardWithGroups()
    const team = await createTeam(backend, people)
    const foreign = await makeGroup(team.id, 'Elsewhere')
    await backend.sql(
      `insert into kb_workspace_members (workspace_id, user_id, role) values ($1, $2, 'admin')`,
      [team.id, boardId('member')],
    )
    const call = await boardPeople.member.client.rpc('kb_set_task_groups', {
      p_task_id: board.taskId,
      p_group_ids: [foreign],
    })
    expect(call.error?.message).toMatch(/Only groups of the flow's workspace can be assigned to its tasks/)
    const direct = await boardPeople.member.client
      .from('kb_task_group_assignees')
      .insert({ task_id: board.taskId, group_id: foreign })
    expect(direct.error?.code).toBe('42501')
    expect(await taskGroupsOf(board.taskId)).toEqual([design])
  })

  test('deleting a group takes it off the tasks', async () => {
    const { board, design, sales } = await boardWithGroups()
    await boardPeople.owner.client.rpc('kb_set_task_groups', {
      p_task_id: board.taskId,
      p_group_ids: [design, sales],
    })
    expect((await boardPeople.owner.client.from('kb_groups').delete().eq('id', design)).error).toBeNull()
    expect(await taskGroupsOf(board.taskId)).toEqual([sales])
  })
})
