import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import {
  clientOf,
  createBoard,
  createBoardPeople,
  ROLES,
  type Board,
  type BoardPeople,
} from './board-fixture'

let backend: TestBackend
let people: BoardPeople
let board: Board

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createBoardPeople(backend, 'teamtime')
  board = await createBoard(backend, people)
  await backend.sql(
    `insert into kb_time_entries (user_id, task_id, flow_id, start_time, end_time, hourly_rate_snapshot)
     values ($1, $3, $4, '2026-03-02T09:00:00Z', '2026-03-02T10:30:00Z', 40),
            ($2, $3, $4, '2026-03-03T09:00:00Z', '2026-03-03T09:45:00Z', null)`,
    [people.member.user.id, people.admin.user.id, board.taskId, board.flowId],
  )
})
afterAll(async () => backend?.stop())

const MONTH = { p_start_date: '2026-03-01T00:00:00+00:00', p_end_date: '2026-04-01T00:00:00+00:00' }

describe('team timesheets are for owners and admins of the team workspace', () => {
  // The outsider is a member of the workspace outside the flow; the stranger is in neither.
  const cases = [...ROLES, 'stranger' as const].map((role) => ({
    role,
    allowed: role === 'owner' || role === 'admin',
  }))

  test.each(cases)('$role reads the entries: $allowed', async ({ role, allowed }) => {
    const client = role === 'stranger' ? people.stranger.client : clientOf(backend, people, role)
    const { data, error } = await client.rpc('get_workspace_team_timesheets', {
      p_workspace_id: board.workspaceId,
      ...MONTH,
    })
    if (allowed) {
      expect(error).toBeNull()
      expect((data as { duration_seconds: number }[]).map((r) => r.duration_seconds)).toEqual([2700, 5400])
    } else {
      expect(error?.code).toBe('42501')
      expect(data).toBeNull()
    }
  })

  test.each(cases)('$role reads the summary: $allowed', async ({ role, allowed }) => {
    const client = role === 'stranger' ? people.stranger.client : clientOf(backend, people, role)
    const { data, error } = await client.rpc('get_workspace_team_time_summary', {
      p_workspace_id: board.workspaceId,
      ...MONTH,
      p_time_zone: 'Europe/Paris',
    })
    if (allowed) {
      expect(error).toBeNull()
      const members = (data as { members: { user_id: string; seconds: number; earnings: number }[] }).members
      expect(members).toEqual([
        expect.objectContaining({ user_id: people.member.user.id, seconds: 5400, earnings: 60 }),
        expect.objectContaining({ user_id: people.admin.user.id, seconds: 2700, earnings: 0 }),
      ])
    } else {
      expect(error?.code).toBe('42501')
    }
  })

  test('the owner of a personal workspace is refused its team timesheets', async () => {
    const [personal] = await backend.sql<{ id: string }>(
      'select id from kb_workspaces where created_by = $1 and is_personal',
      [people.owner.user.id],
    )
    const { error } = await people.owner.client.rpc('get_workspace_team_time_summary', {
      p_workspace_id: personal!.id,
      ...MONTH,
      p_time_zone: 'UTC',
    })
    expect(error?.message).toBe('Only owners and admins of a team workspace see its team timesheets')
  })

  test.each([
    {
      name: 'a span longer than two months',
      args: { p_start_date: '2026-01-01T00:00:00Z', p_end_date: '2026-03-31T00:00:00Z', p_time_zone: 'UTC' },
      message: /at most 62 days/,
    },
    { name: 'an unknown time zone', args: { ...MONTH, p_time_zone: 'Mars/Olympus' }, message: /time zone/ },
  ])('the summary refuses $name in words', async ({ args, message }) => {
    const { error } = await people.owner.client.rpc('get_workspace_team_time_summary', {
      p_workspace_id: board.workspaceId,
      ...args,
    })
    expect(error?.message).toMatch(message)
  })
})

describe('time goals', () => {
  const goalsOf = (userId: string) =>
    backend.sql<{ daily: number | null; weekly: number | null; monthly: number | null }>(
      `select daily_goal_minutes as daily, weekly_goal_minutes as weekly, monthly_goal_minutes as monthly
       from kb_time_objectives where user_id = $1 and workspace_id = $2`,
      [userId, board.workspaceId],
    )
  const merge = (
    role: 'owner' | 'admin' | 'member' | 'stranger',
    goals: Record<string, number | null>,
    userId?: string,
  ) =>
    people[role].client
      .from('kb_time_objectives')
      .upsert(
        { user_id: userId ?? people[role].user.id, workspace_id: board.workspaceId, ...goals },
        { onConflict: 'user_id,workspace_id' },
      )
      .select()

  test('a merge sets one goal and keeps the others of the same row', async () => {
    expect((await merge('member', { daily_goal_minutes: 480 })).error).toBeNull()
    expect((await merge('member', { weekly_goal_minutes: 2400 })).error).toBeNull()
    expect((await merge('member', { daily_goal_minutes: null })).error).toBeNull()
    expect(await goalsOf(people.member.user.id)).toEqual([{ daily: null, weekly: 2400, monthly: null }])
  })

  test.each([
    { column: 'daily_goal_minutes', most: 1440 },
    { column: 'weekly_goal_minutes', most: 10080 },
    { column: 'monthly_goal_minutes', most: 44640 },
  ])('$column is at most $most minutes, in the database too', async ({ column, most }) => {
    expect((await merge('admin', { [column]: most })).error).toBeNull()
    const over = await merge('admin', { [column]: most + 1 })
    expect(over.error?.code).toBe('23514')
    const [row] = await goalsOf(people.admin.user.id)
    expect(Object.values(row!)).toContain(most)
  })

  test('a person reads and writes only their own goals', async () => {
    await merge('owner', { monthly_goal_minutes: 9000 })
    const read = await people.member.client
      .from('kb_time_objectives')
      .select()
      .eq('user_id', people.owner.user.id)
    expect(read.data).toEqual([])
    const forOther = await merge('member', { daily_goal_minutes: 60 }, people.owner.user.id)
    expect(forOther.error?.code).toBe('42501')
    const changed = await people.member.client
      .from('kb_time_objectives')
      .update({ monthly_goal_minutes: 1 })
      .eq('user_id', people.owner.user.id)
      .select()
    expect(changed.data).toEqual([])
    expect(await goalsOf(people.owner.user.id)).toEqual([{ daily: null, weekly: null, monthly: 9000 }])
  })

  test('goals are set only in a workspace of the person, and go with the person', async () => {
    const outside = await merge('stranger', { daily_goal_minutes: 60 })
    expect(outside.error?.code).toBe('42501')
    const leaving = await backend.createUser({
      email: 'teamtime-leaving@example.test',
      password: 'leaving-password-1',
    })
    await backend.sql(
      `insert into kb_workspace_members (workspace_id, user_id, role) values ($1, $2, 'member')`,
      [board.workspaceId, leaving.user.id],
    )
    const set = await leaving.client
      .from('kb_time_objectives')
      .upsert({ user_id: leaving.user.id, workspace_id: board.workspaceId, daily_goal_minutes: 30 })
      .select()
    expect(set.error).toBeNull()
    await backend.sql('delete from auth.users where id = $1', [leaving.user.id])
    expect(await goalsOf(leaving.user.id)).toEqual([])
  })
})
