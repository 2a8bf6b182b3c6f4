import type { RealtimeChannel, SupabaseClient } from '@supabase/supabase-js'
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
  people = await createBoardPeople(backend, 'presence')
  board = await createBoard(backend, people)
})
afterAll(async () => backend?.stop())

const presenceOf = async (userId: string) =>
  (
    await backend.sql<{ is_online: boolean; current_task_id: string | null; workspace_id: string }>(
      'select is_online, current_task_id, workspace_id from kb_user_presence where user_id = $1',
      [userId],
    )
  )[0]

const beat = (who: 'member' | 'owner' | 'outsider' | 'stranger', changes: Record<string, unknown> = {}) =>
  people[who].client.from('kb_user_presence').upsert(
    {
      user_id: people[who].user.id,
      workspace_id: board.workspaceId,
      is_online: true,
      current_task_id: null,
      last_seen_at: new Date().toISOString(),
      ...changes,
    },
    { onConflict: 'user_id' },
  )

describe('writing presence', () => {
  test('a person upserts and then updates their own row, stamped by the server clock', async () => {
    expect((await beat('member', { current_task_id: board.taskId })).error).toBeNull()
    expect((await beat('member', { last_seen_at: '2000-01-01T00:00:00Z' })).error).toBeNull()
    const [row] = await backend.sql<{ fresh: boolean }>(
      `select last_seen_at > now() - interval '1 minute' as fresh from kb_user_presence where user_id = $1`,
      [people.member.user.id],
    )
    expect(row?.fresh).toBe(true)
    const offline = await people.member.client
      .from('kb_user_presence')
      .update({ is_online: false, current_task_id: null, last_seen_at: new Date().toISOString() })
      .eq('user_id', people.member.user.id)
      .select('is_online')
    expect(offline.data).toEqual([{ is_online: false }])
  })

  test('an "online" write made before the "offline" that overtook it is dropped; a later one lands', async () => {
    const closing = Date.now()
    const at = (offset: number) => new Date(closing + offset).toISOString()
    expect((await beat('member', { written_at: at(-1000) })).error).toBeNull()
    const offline = await people.member.client
      .from('kb_user_presence')
      .update({ is_online: false, current_task_id: null, written_at: at(0) })
      .eq('user_id', people.member.user.id)
    expect(offline.error).toBeNull()
    // The heartbeat sent just before the page closed arrives last.
    expect((await beat('member', { written_at: at(-20) })).error).toBeNull()
    expect(await presenceOf(people.member.user.id)).toMatchObject({ is_online: false })
    // The person opens the app again.
    expect((await beat('member', { written_at: at(20) })).error).toBeNull()
    expect(await presenceOf(people.member.user.id)).toMatchObject({ is_online: true })
  })

  test("nobody writes another person's row", async () => {
    expect((await beat('owner')).error).toBeNull()
    const forged = await people.member.client
      .from('kb_user_presence')
      .upsert({ user_id: people.owner.user.id, workspace_id: board.workspaceId, is_online: false })
    expect(forged.error?.message).toMatch(/row-level security/)
    await people.member.client
      .from('kb_user_presence')
      .update({ is_online: false })
      .eq('user_id', people.owner.user.id)
    expect(await presenceOf(people.owner.user.id)).toMatchObject({ is_online: true })
  })

  test('a task one cannot read is refused alike whether it exists or not, and nothing changes', async () => {
    await beat('outsider', {})
    const answers = await Promise.all(
      [board.taskId, '00000000-0000-4000-8000-000000000001'].map(async (taskId) => {
        const { error } = await beat('outsider', { current_task_id: taskId })
        return { code: error?.code, message: error?.message }
      }),
    )
    expect(answers).toEqual([
      { code: '42501', message: 'Task not found or access denied' },
      { code: '42501', message: 'Task not found or access denied' },
    ])
    expect(await presenceOf(people.outsider.user.id)).toMatchObject({ current_task_id: null })
    expect((await beat('member', { current_task_id: board.taskId })).error).toBeNull()
  })

  test('a row names only a workspace its person belongs to', async () => {
    const first = await beat('stranger')
    expect(first.error?.message).toMatch(/row-level security/)
    await backend.sql(
      `insert into kb_user_presence (user_id, workspace_id)
       select $1, id from kb_workspaces where created_by = $1 and is_personal`,
      [people.stranger.user.id],
    )
    const moved = await people.stranger.client
      .from('kb_user_presence')
      .update({ workspace_id: board.workspaceId })
      .eq('user_id', people.stranger.user.id)
    expect(moved.error?.message).toMatch(/not a member of this workspace/)
  })
})

describe('reading presence', () => {
  // Members of the workspace the person has open read their row; the task they work on only its
  // readers: while the member works on a task of the flow, its outsider does not read the row.
  const WHO = [...ROLES, 'stranger'] as const
  test.each(
    [true, false].flatMap((working) =>
      WHO.map((role) => ({
        role,
        working,
        sees:
          role !== 'anon' &&
          role !== 'stranger' &&
          (!working || ['owner', 'admin', 'member', 'viewer'].includes(role)),
      })),
    ),
  )(
    "$role reads the member's presence while working on a task ($working): $sees",
    async ({ role, working, sees }) => {
      await beat('member', { current_task_id: working ? board.taskId : null })
      const client = role === 'stranger' ? people.stranger.client : clientOf(backend, people, role)
      const { data, error } = await client
        .from('kb_user_presence')
        .select('user_id, is_online, current_task_id, workspace_id, kb_tasks(id, title)')
        .eq('user_id', people.member.user.id)
      if (role === 'anon') {
        expect(error?.code).toBe('42501')
        return
      }
      const task = working ? { id: board.taskId, title: 'Write the plan' } : null
      expect(data).toEqual(
        sees
          ? [
              {
                user_id: people.member.user.id,
                is_online: true,
                current_task_id: task?.id ?? null,
                workspace_id: board.workspaceId,
                kb_tasks: task,
              },
            ]
          : [],
      )
    },
  )

  test('a person with another workspace open is read only by members of that one', async () => {
    const [own] = await backend.sql<{ id: string }>(
      'select id from kb_workspaces where created_by = $1 and is_personal',
      [people.member.user.id],
    )
    expect((await beat('member', { workspace_id: own?.id })).error).toBeNull()
    const seen = await Promise.all(
      (['member', 'owner'] as const).map(
        async (who) =>
          (
            await people[who].client
              .from('kb_user_presence')
              .select('workspace_id')
              .eq('user_id', people.member.user.id)
          ).data,
      ),
    )
    expect(seen).toEqual([[{ workspace_id: own?.id }], []])
  })

  test('a co-member hears a change at once; someone outside the workspace does not', async () => {
    const heard = { owner: 0, stranger: 0 }
    const listen = (client: SupabaseClient, who: keyof typeof heard) =>
      new Promise<RealtimeChannel>((resolve) => {
        const channel = client
          .channel(`presence:all:${who}`)
          .on('postgres_changes', { event: '*', schema: 'public', table: 'kb_user_presence' }, (change) => {
            if ((change.new as { user_id?: string }).user_id === people.member.user.id) heard[who] += 1
          })
        channel.subscribe((status) => {
          if (status === 'SUBSCRIBED') resolve(channel)
        })
      })
    const channels = await Promise.all([
      listen(people.owner.client, 'owner'),
      listen(people.stranger.client, 'stranger'),
    ])
    await beat('member', { is_online: false })
    for (let i = 0; i < 250 && heard.owner === 0; i++) await new Promise((r) => setTimeout(r, 20))
    expect(heard).toEqual({ owner: 1, stranger: 0 })
    await Promise.all(channels.map((c) => c.unsubscribe()))
  })
})
