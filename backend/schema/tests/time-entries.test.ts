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

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createBoardPeople(backend, 'time')
})
afterAll(async () => backend?.stop())

interface EntryRow {
  id: string
  user_id: string
  task_id: string
  flow_id: string
  start_time: string
  end_time: string | null
  duration_seconds: number | null
  hourly_rate_snapshot: string | null
  description: string | null
}

const entriesOf = (userId: string) =>
  backend.sql<EntryRow>(
    `select *, to_json(start_time) #>> '{}' as start_time, to_json(end_time) #>> '{}' as end_time
     from kb_time_entries e where user_id = $1 order by e.start_time`,
    [userId],
  )

const serverNow = async () =>
  new Date((await backend.sql<{ now: string }>("select to_json(clock_timestamp()) #>> '{}' as now"))[0]!.now)

const time = (text: string | null | undefined) => new Date(text ?? NaN).getTime()

/** Ends a person's running timer left by an earlier case, so a case can start one of its own. */
const stopRunning = (userId: string) =>
  backend.sql('update kb_time_entries set end_time = now() where user_id = $1 and end_time is null', [userId])

const setRate = (board: Board, userId: string, rate: number | null) =>
  backend.sql('update kb_workspace_members set hourly_rate = $3 where workspace_id = $1 and user_id = $2', [
    board.workspaceId,
    userId,
    rate,
  ])

/** A closed entry of a person, written as the database owner. */
async function closedEntry(board: Board, userId: string, minutes: number): Promise<string> {
  const [row] = await backend.sql<{ id: string }>(
    `insert into kb_time_entries (user_id, task_id, flow_id, start_time, end_time)
     values ($1, $2, $3, now() - make_interval(mins => $4), now()) returning id`,
    [userId, board.taskId, board.flowId, minutes],
  )
  return row!.id
}

describe('starting a timer', () => {
  test.each(ROLES.map((role) => ({ role, allowed: ['owner', 'admin', 'member', 'viewer'].includes(role) })))(
    '$role starts a timer on a task of the flow: $allowed',
    async ({ role, allowed }) => {
      const board = await createBoard(backend, people)
      const before = await serverNow()
      const { data, error } = await clientOf(backend, people, role)
        .rpc('kb_start_timer', { p_task_id: board.taskId, p_flow_id: board.flowId })
        .select('*, kb_tasks(id, title, column_id), kb_flows(id, name)')
        .single()
      if (!allowed) {
        // The outsider cannot read the task, so it is no task of the flow named, as a made-up id is not.
        expect(error?.code).toBe(role === 'anon' ? '42501' : 'P0001')
        const rows = await backend.sql('select 1 from kb_time_entries where task_id = $1', [board.taskId])
        expect(rows).toEqual([])
        return
      }
      expect(error).toBeNull()
      const userId = people[role as 'owner'].user.id
      expect(data).toMatchObject({
        user_id: userId,
        task_id: board.taskId,
        flow_id: board.flowId,
        end_time: null,
        duration_seconds: null,
        kb_tasks: { id: board.taskId, title: 'Write the plan', column_id: board.columnIds[0] },
        kb_flows: { id: board.flowId, name: 'Launch plan' },
      })
      const [stored] = (await entriesOf(userId)).filter((e) => e.task_id === board.taskId)
      expect(time(stored?.start_time)).toBeGreaterThanOrEqual(before.getTime())
    },
  )

  test('a start while another timer runs stops it, and a second running entry is refused', async () => {
    const board = await createBoard(backend, people)
    const [task] = await backend.sql<{ id: string }>(
      `insert into kb_tasks (column_id, title, created_by, owner_id) values ($1, 'Other task', $2, $2) returning id`,
      [board.columnIds[0], people.member.user.id],
    )
    const other = task!.id
    const client = people.member.client
    await client.rpc('kb_start_timer', { p_task_id: board.taskId, p_flow_id: board.flowId })
    const { error } = await client.rpc('kb_start_timer', { p_task_id: other, p_flow_id: board.flowId })
    expect(error).toBeNull()
    const rows = (await entriesOf(people.member.user.id)).filter((e) => e.flow_id === board.flowId)
    expect(rows.map((r) => [r.task_id, r.end_time === null])).toEqual([
      [board.taskId, false],
      [other, true],
    ])
    expect(rows[0]!.duration_seconds).toBeGreaterThanOrEqual(0)

    const direct = await client
      .from('kb_time_entries')
      .insert({ task_id: board.taskId, flow_id: board.flowId })
    expect(direct.error?.code).toBe('23505')
  })

  test('many starts at once leave exactly one timer running', async () => {
    const board = await createBoard(backend, people)
    const user = await backend.createUser({ email: 'time-racer@example.test', password: 'racer-password-1' })
    await backend.sql(`insert into kb_workspace_members (workspace_id, user_id) values ($1, $2)`, [
      board.workspaceId,
      user.user.id,
    ])
    await backend.sql(`insert into kb_flow_members (flow_id, user_id) values ($1, $2)`, [
      board.flowId,
      user.user.id,
    ])
    const results = await Promise.all(
      Array.from({ length: 8 }, () =>
        user.client.rpc('kb_start_timer', { p_task_id: board.taskId, p_flow_id: board.flowId }),
      ),
    )
    expect(results.map((r) => r.error)).toEqual(Array(8).fill(null))
    const rows = await entriesOf(user.user.id)
    expect(rows).toHaveLength(8)
    expect(rows.filter((r) => r.end_time === null)).toHaveLength(1)
    for (const row of rows.filter((r) => r.end_time !== null)) {
      expect(time(row.end_time)).toBeGreaterThanOrEqual(time(row.start_time))
    }
  })
})

describe('what the server decides', () => {
  test.each([
    { name: 'the member rate', rate: 40, flowFree: false, taskFree: false, snapshot: '40' },
    { name: 'no rate row value', rate: null, flowFree: false, taskFree: false, snapshot: null },
    { name: 'a free flow', rate: 40, flowFree: true, taskFree: false, snapshot: null },
    { name: 'a free task', rate: 40, flowFree: false, taskFree: true, snapshot: null },
  ])('a timer copies $name as its rate', async ({ rate, flowFree, taskFree, snapshot }) => {
    const board = await createBoard(backend, people)
    await setRate(board, people.member.user.id, rate)
    await backend.sql('update kb_flows set free = $2 where id = $1', [board.flowId, flowFree])
    await backend.sql('update kb_tasks set free = $2 where id = $1', [board.taskId, taskFree])
    const { data } = await people.member.client
      .rpc('kb_start_timer', { p_task_id: board.taskId, p_flow_id: board.flowId })
      .single<EntryRow>()
    expect(data?.hourly_rate_snapshot ?? null).toEqual(snapshot === null ? null : Number(snapshot))
  })

  test('a manual entry has no rate and its length comes from its times', async () => {
    const board = await createBoard(backend, people)
    await setRate(board, people.member.user.id, 40)
    const { data, error } = await people.member.client
      .from('kb_time_entries')
      .insert({
        task_id: board.taskId,
        flow_id: board.flowId,
        start_time: '2025-01-06T09:00:00.000Z',
        end_time: '2025-01-06T10:30:00.000Z',
        duration_seconds: 999999,
        description: 'Planning',
      })
      .select('*, kb_tasks(id, title), kb_flows(id, name)')
      .single()
    expect(error).toBeNull()
    expect(data).toMatchObject({
      user_id: people.member.user.id,
      duration_seconds: 5400,
      hourly_rate_snapshot: null,
      kb_tasks: { title: 'Write the plan' },
    })
  })

  test.each([
    { name: 'another user', row: { user_id: 'stranger' }, error: /row-level security/ },
    { name: 'another flow', row: { flow_id: 'other-flow' }, error: /belongs to its task's flow/ },
  ])('an entry with a forged $name is refused', async ({ row, error }) => {
    const board = await createBoard(backend, people)
    const other = await createBoard(backend, people)
    const forged = Object.fromEntries(
      Object.entries(row).map(([k, v]) => [
        k,
        v === 'stranger' ? people.stranger.user.id : v === 'other-flow' ? other.flowId : v,
      ]),
    )
    const result = await people.member.client.from('kb_time_entries').insert({
      task_id: board.taskId,
      flow_id: board.flowId,
      start_time: '2025-01-06T09:00:00Z',
      end_time: '2025-01-06T10:00:00Z',
      ...forged,
    })
    expect(result.error?.message).toMatch(error)
    expect(await backend.sql('select 1 from kb_time_entries where task_id = $1', [board.taskId])).toEqual([])
  })

  // The timer insert of the app's own hooks sends the rate it read and its own clock's start.
  test.each([
    { name: 'the rate the server would copy', sent: 40, timer: true, stored: 40 },
    { name: 'a rate of its own', sent: 500, timer: true, stored: 40 },
    { name: 'a rate on a manual entry', sent: 40, timer: false, stored: null },
  ])("an entry sent with $name is written with the server's rate", async ({ sent, timer, stored }) => {
    const board = await createBoard(backend, people)
    await setRate(board, people.member.user.id, 40)
    await stopRunning(people.member.user.id)
    const now = new Date().toISOString()
    const { data, error } = await people.member.client
      .from('kb_time_entries')
      .insert({
        user_id: people.member.user.id,
        task_id: board.taskId,
        flow_id: board.flowId,
        start_time: timer ? now : '2025-01-06T09:00:00Z',
        end_time: timer ? null : '2025-01-06T10:00:00Z',
        hourly_rate_snapshot: sent,
      })
      .select('hourly_rate_snapshot')
      .single()
    expect(error).toBeNull()
    expect(data).toEqual({ hourly_rate_snapshot: stored })
    const [row] = (await entriesOf(people.member.user.id)).filter((e) => e.task_id === board.taskId)
    expect(row?.hourly_rate_snapshot === null ? null : Number(row?.hourly_rate_snapshot)).toBe(stored)
  })

  test("a running timer's start and stop are the server's clock, never the client's", async () => {
    const board = await createBoard(backend, people)
    await stopRunning(people.member.user.id)
    const before = await serverNow()
    const { data: started } = await people.member.client
      .from('kb_time_entries')
      .insert({ task_id: board.taskId, flow_id: board.flowId, start_time: '2000-01-01T00:00:00Z' })
      .select()
      .single()
    expect(time(started?.start_time)).toBeGreaterThanOrEqual(before.getTime())
    const { data: stopped } = await people.member.client
      .from('kb_time_entries')
      .update({ end_time: '1999-01-01T00:00:00Z' })
      .eq('id', started!.id)
      .select()
      .single()
    expect(time(stopped?.end_time)).toBeGreaterThanOrEqual(time(started?.start_time))
    expect(stopped!.duration_seconds).toBeGreaterThanOrEqual(0)
  })

  test('editing the times recomputes the length; an end before the start is refused', async () => {
    const board = await createBoard(backend, people)
    const id = await closedEntry(board, people.member.user.id, 30)
    const client = people.member.client
    const { data } = await client
      .from('kb_time_entries')
      .update({
        start_time: '2025-01-06T09:00:00Z',
        end_time: '2025-01-06T09:45:00Z',
        duration_seconds: 60,
        updated_at: '2000-01-01T00:00:00Z',
      })
      .eq('id', id)
      .select()
      .single()
    expect(data).toMatchObject({ duration_seconds: 2700 })
    expect(new Date(data!.updated_at).getFullYear()).toBeGreaterThan(2000)
    const { error } = await client
      .from('kb_time_entries')
      .update({ end_time: '2025-01-06T08:00:00Z' })
      .eq('id', id)
    expect(error?.message).toMatch(/must end after it starts/)
    expect((await entriesOf(people.member.user.id)).find((e) => e.id === id)?.duration_seconds).toBe(2700)
  })

  test.each([
    { column: 'user_id', value: 'stranger' },
    { column: 'task_id', value: 'other-task' },
    { column: 'flow_id', value: 'other-flow' },
    { column: 'hourly_rate_snapshot', value: 99 },
  ])('even its own author cannot change $column', async ({ column, value }) => {
    const board = await createBoard(backend, people)
    const other = await createBoard(backend, people)
    const id = await closedEntry(board, people.member.user.id, 30)
    const replacement =
      value === 'stranger'
        ? people.stranger.user.id
        : value === 'other-task'
          ? other.taskId
          : value === 'other-flow'
            ? other.flowId
            : value
    const { error } = await people.member.client
      .from('kb_time_entries')
      .update({ [column]: replacement })
      .eq('id', id)
    expect(error?.message).toMatch(/permission denied/)
    const [row] = await backend.sql<EntryRow>('select * from kb_time_entries where id = $1', [id])
    expect(row).toMatchObject({
      user_id: people.member.user.id,
      task_id: board.taskId,
      flow_id: board.flowId,
    })
  })
})

describe("a timer's times once it runs", () => {
  /** A timer of the member started through the app, running for a few minutes on the server's clock. */
  async function runningTimer(board: Board): Promise<EntryRow> {
    await stopRunning(people.member.user.id)
    const { data } = await people.member.client
      .rpc('kb_start_timer', { p_task_id: board.taskId, p_flow_id: board.flowId })
      .single<EntryRow>()
    await backend.sql(
      `update kb_time_entries set start_time = start_time - interval '5 minutes' where id = $1`,
      [data!.id],
    )
    return (await entriesOf(people.member.user.id)).find((e) => e.id === data!.id)!
  }

  test.each([
    { name: 'a year back', shift: -365 * 24 * 3600 * 1000 },
    { name: 'an hour back', shift: -3600 * 1000 },
    { name: 'a minute on', shift: 60 * 1000 },
  ])('its start moved $name is refused and the timer runs on as it was', async ({ shift }) => {
    const board = await createBoard(backend, people)
    const timer = await runningTimer(board)
    const { error } = await people.member.client
      .from('kb_time_entries')
      .update({ start_time: new Date(time(timer.start_time) + shift).toISOString() })
      .eq('id', timer.id)
    expect(error?.message).toMatch(/A running timer's start cannot be changed/)
    const [row] = (await entriesOf(people.member.user.id)).filter((e) => e.id === timer.id)
    expect(row).toMatchObject({ start_time: timer.start_time, end_time: null, duration_seconds: null })
  })

  test('a note written with the start the timer has is saved', async () => {
    const board = await createBoard(backend, people)
    const timer = await runningTimer(board)
    const { data, error } = await people.member.client
      .from('kb_time_entries')
      .update({ start_time: timer.start_time, description: 'Drafting', updated_at: new Date().toISOString() })
      .eq('id', timer.id)
      .select('description, end_time')
      .single()
    expect(error).toBeNull()
    expect(data).toEqual({ description: 'Drafting', end_time: null })
  })

  const hour = 3600 * 1000
  test.each([
    { name: 'an end before the start', start: -2 * hour, end: -3 * hour, error: /must end after it starts/ },
    { name: 'an end at the start', start: -2 * hour, end: -2 * hour, error: /must end after it starts/ },
    { name: 'an end in the future', start: -2 * hour, end: 2 * hour, error: /cannot end in the future/ },
    { name: 'a start and end in the future', start: hour, end: 2 * hour, error: /cannot end in the future/ },
    { name: 'no end, as a timer again', start: -2 * hour, end: null, error: /cannot be restarted/ },
  ])('a closed entry edited to $name is refused and kept', async ({ start, end, error }) => {
    const board = await createBoard(backend, people)
    const id = await closedEntry(board, people.member.user.id, 30)
    const now = Date.now()
    const result = await people.member.client
      .from('kb_time_entries')
      .update({
        start_time: new Date(now + start).toISOString(),
        end_time: end === null ? null : new Date(now + end).toISOString(),
      })
      .eq('id', id)
    expect(result.error?.message).toMatch(error)
    const [row] = (await entriesOf(people.member.user.id)).filter((e) => e.id === id)
    expect(row?.duration_seconds).toBe(1800)
  })

  test('a closed entry edited into the past keeps its owner and gets its length from its times', async () => {
    const board = await createBoard(backend, people)
    const id = await closedEntry(board, people.member.user.id, 30)
    const { data, error } = await people.member.client
      .from('kb_time_entries')
      .update({ start_time: '2025-01-06T08:00:00Z', end_time: '2025-01-06T12:00:00Z', duration_seconds: 60 })
      .eq('id', id)
      .select('user_id, duration_seconds')
      .single()
    expect(error).toBeNull()
    expect(data).toEqual({ user_id: people.member.user.id, duration_seconds: 4 * 3600 })
  })
})

describe("other people's entries", () => {
  const READS_MEMBERS_ENTRIES = new Set(['owner', 'admin', 'member'])

  test.each(ROLES.map((role) => ({ role, reads: READS_MEMBERS_ENTRIES.has(role) })))(
    "$role reads the member's entries: $reads",
    async ({ role, reads }) => {
      const board = await createBoard(backend, people)
      const id = await closedEntry(board, people.member.user.id, 90)
      const { data, error } = await clientOf(backend, people, role)
        .from('kb_time_entries')
        .select('id, duration_seconds')
        .eq('task_id', board.taskId)
      if (role === 'anon') {
        expect(error?.code).toBe('42501')
        return
      }
      expect(data).toEqual(reads ? [{ id, duration_seconds: 5400 }] : [])
    },
  )

  test('a plain member sees only their own part of a task total', async () => {
    const board = await createBoard(backend, people)
    await closedEntry(board, people.member.user.id, 30)
    await closedEntry(board, people.owner.user.id, 60)
    const totalFor = async (who: 'owner' | 'member') => {
      const { data } = await people[who].client
        .from('kb_time_entries')
        .select('duration_seconds')
        .eq('task_id', board.taskId)
        .not('end_time', 'is', null)
      return (data ?? []).reduce((sum, e) => sum + (e.duration_seconds ?? 0), 0)
    }
    expect(await totalFor('owner')).toBe(5400)
    expect(await totalFor('member')).toBe(1800)
  })

  test.each(['owner', 'admin', 'viewer', 'stranger'] as const)(
    "$0 can neither change nor delete the member's entry",
    async (who) => {
      const board = await createBoard(backend, people)
      const id = await closedEntry(board, people.member.user.id, 30)
      const client = people[who].client
      await client.from('kb_time_entries').update({ description: 'Taken over' }).eq('id', id)
      await client.from('kb_time_entries').delete().eq('id', id)
      const rows = await backend.sql<EntryRow>('select * from kb_time_entries where id = $1', [id])
      expect(rows).toEqual([expect.objectContaining({ description: null, duration_seconds: 1800 })])
    },
  )

  test('the author edits and deletes their own entry', async () => {
    const board = await createBoard(backend, people)
    const id = await closedEntry(board, people.member.user.id, 30)
    const client = people.member.client
    expect(
      (await client.from('kb_time_entries').update({ description: 'Review' }).eq('id', id)).error,
    ).toBeNull()
    expect(
      (await backend.sql<EntryRow>('select * from kb_time_entries where id = $1', [id]))[0]?.description,
    ).toBe('Review')
    expect((await client.from('kb_time_entries').delete().eq('id', id)).error).toBeNull()
    expect(await backend.sql('select 1 from kb_time_entries where id = $1', [id])).toEqual([])
  })
})

describe("a flow's task totals", () => {
  // The owner and admin manage the workspace; the others sum only what they tracked themselves.
  const SEES_ALL = new Set(['owner', 'admin'])

  test.each(ROLES.map((role) => ({ role, all: SEES_ALL.has(role) })))(
    "$role reads the totals grouped by task, everyone's: $all",
    async ({ role, all }) => {
      const board = await createBoard(backend, people)
      await stopRunning(people.member.user.id)
      await closedEntry(board, people.member.user.id, 30)
      await closedEntry(board, people.owner.user.id, 60)
      await closedEntry(board, people.viewer.user.id, 15)
      const [other] = await backend.sql<{ id: string }>(
        `insert into kb_tasks (column_id, title, created_by, owner_id) values ($1, 'Second', $2, $2) returning id`,
        [board.columnIds[1], people.owner.user.id],
      )
      await backend.sql(
        `insert into kb_time_entries (user_id, task_id, flow_id, start_time, end_time)
         values ($1, $2, $3, now() - interval '10 minutes', now()),
                ($1, $2, $3, now() - interval '5 minutes', null)`,
        [people.member.user.id, other!.id, board.flowId],
      )
      const { data, error } = await clientOf(backend, people, role).rpc('kb_flow_task_time_totals', {
        p_flow_id: board.flowId,
      })
      if (role === 'anon') {
        expect(error?.code).toBe('42501')
        return
      }
      expect(error).toBeNull()
      const own: Record<string, Record<string, number>> = {
        member: { [board.taskId]: 1800, [other!.id]: 600 },
        viewer: { [board.taskId]: 900 },
      }
      // The running entry never counts: a total holds closed entries only.
      const wanted = all ? { [board.taskId]: 6300, [other!.id]: 600 } : (own[role] ?? {})
      const got = Object.fromEntries(
        (data as { task_id: string; total_seconds: number }[]).map((r) => [
          r.task_id,
          Number(r.total_seconds),
        ]),
      )
      expect(got).toEqual(wanted)
    },
  )
})
