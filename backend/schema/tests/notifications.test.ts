import type { RealtimeChannel } from '@supabase/supabase-js'
import { afterAll, beforeAll, beforeEach, describe, expect, test } from 'vitest'
import { startTestBackend, type SignedInUser, type TestBackend } from '../../testing/index'
import { createBoard, createBoardPeople, type Board, type BoardPeople, type Person } from './board-fixture'

// The flow's owner (English), admin (French), member (Arabic) and viewer, a workspace member
// outside the flow (outsider) and someone outside the workspace (stranger), each with a username.
let backend: TestBackend
let people: BoardPeople
let board: Board
const channels = {} as Record<'general' | 'secret' | 'flow' | 'dm' | 'group', string>

const LANGUAGES: Partial<Record<Person | 'stranger', string>> = { owner: 'en', admin: 'fr', member: 'ar' }
const who = (name: Person | 'stranger') => people[name].user.id

async function insertChannel(sql: string, values: unknown[]): Promise<string> {
  const [row] = await backend.sql<{ id: string }>(sql, values)
  return row?.id ?? ''
}

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createBoardPeople(backend, 'notes')
  board = await createBoard(backend, people)
  for (const name of ['owner', 'admin', 'member', 'viewer', 'outsider', 'stranger'] as const) {
    await backend.sql('update kb_profiles set username = $2, language = $3 where id = $1', [
      who(name),
      name,
      LANGUAGES[name] ?? null,
    ])
  }
  channels.general = await insertChannel(
    `insert into kb_channels (name, workspace_id, created_by) values ('general', $1, $2) returning id`,
    [board.workspaceId, who('owner')],
  )
  channels.secret = await insertChannel(
    `insert into kb_channels (name, workspace_id, is_private, created_by) values ('secret', $1, true, $2) returning id`,
    [board.workspaceId, who('owner')],
  )
  await backend.sql('insert into kb_channel_members (channel_id, user_id) values ($1, $2)', [
    channels.secret,
    who('admin'),
  ])
  channels.flow = await insertChannel(
    `insert into kb_channels (name, flow_id, created_by) values ('launch', $1, $2) returning id`,
    [board.flowId, who('owner')],
  )
  const dm = await people.owner.client.rpc('kb_open_direct_message', { p_other_user_id: who('member') })
  const group = await people.member.client.rpc('kb_open_group_conversation', {
    p_user_ids: [who('owner'), who('admin')],
    p_name: 'Trio',
  })
  if (dm.error || group.error) throw dm.error ?? group.error
  channels.dm = (dm.data as { id: string }).id
  channels.group = (group.data as { id: string }).id
})
afterAll(async () => backend?.stop())
beforeEach(async () => {
  await backend.sql('delete from kb_notifications')
})

interface Row {
  person: string
  type: string
  title: string
  body: string | null
}

/** Every notification row as (recipient name, type, title, body), in a stable order. */
async function stored(): Promise<Row[]> {
  const names = new Map(Object.entries(people).map(([name, p]) => [p.user.id, name]))
  const rows = await backend.sql<{ user_id: string; type: string; title: string; body: string | null }>(
    'select user_id, type, title, body from kb_notifications',
  )
  return rows
    .map((r) => ({ person: names.get(r.user_id) ?? r.user_id, type: r.type, title: r.title, body: r.body }))
    .sort((a, b) => a.person.localeCompare(b.person) || a.type.localeCompare(b.type))
}

async function post(author: Person, channel: keyof typeof channels, content: string): Promise<string> {
  const { data, error } = await people[author].client
    .from('kb_messages')
    .insert({ channel_id: channels[channel], user_id: who(author), content })
    .select('id')
    .single()
  if (error) throw error
  return (data as { id: string }).id
}

describe('the notification rules', () => {
  const cases: {
    name: string
    author: Person
    channel: keyof typeof channels
    content: string
    expected: Row[]
  }[] = [
    {
      name: 'a mention notifies the person named, in their language, not a name outside the workspace',
      author: 'owner',
      channel: 'general',
      content: 'hi @member and @stranger',
      expected: [
        {
          person: 'member',
          type: 'mention',
          title: 'أشار إليك Owner notes في #general',
          body: 'hi @member and @stranger',
        },
      ],
    },
    {
      name: 'a private channel notifies only its members',
      author: 'owner',
      channel: 'secret',
      content: '@member look, @admin',
      expected: [
        {
          person: 'admin',
          type: 'mention',
          title: 'Owner notes vous a mentionné dans #secret',
          body: '@member look, @admin',
        },
      ],
    },
    {
      name: 'a flow channel notifies only members of the flow',
      author: 'owner',
      channel: 'flow',
      content: '@outsider @viewer',
      expected: [
        {
          person: 'viewer',
          type: 'mention',
          title: 'Owner notes mentioned you in #launch',
          body: '@outsider @viewer',
        },
      ],
    },
    {
      name: '"@channel" notifies every reader of the channel but the author',
      author: 'admin',
      channel: 'flow',
      content: '@channel standup',
      expected: [
        {
          person: 'member',
          type: 'mention',
          title: 'أشار Admin notes إلى الجميع في #launch',
          body: '@channel standup',
        },
        {
          person: 'owner',
          type: 'mention',
          title: 'Admin notes mentioned everyone in #launch',
          body: '@channel standup',
        },
        {
          person: 'viewer',
          type: 'mention',
          title: 'Admin notes mentioned everyone in #launch',
          body: '@channel standup',
        },
      ],
    },
    {
      name: 'a mention names a person whatever the letter case',
      author: 'owner',
      channel: 'secret',
      content: 'ping @ADMIN',
      expected: [
        {
          person: 'admin',
          type: 'mention',
          title: 'Owner notes vous a mentionné dans #secret',
          body: 'ping @ADMIN',
        },
      ],
    },
    {
      name: 'the author mentioning themselves is told nothing',
      author: 'owner',
      channel: 'general',
      content: '@owner note to self',
      expected: [],
    },
    {
      name: 'an address is no mention (the one mention rule)',
      author: 'owner',
      channel: 'general',
      content: 'mail member@example.com, `@member`',
      expected: [],
    },
    {
      name: 'a direct message notifies the other person once, mentioned or not',
      author: 'owner',
      channel: 'dm',
      content: 'hello @member',
      expected: [
        { person: 'member', type: 'dm', title: 'رسالة جديدة من Owner notes', body: 'hello @member' },
      ],
    },
    {
      name: 'a group conversation notifies every other member',
      author: 'member',
      channel: 'group',
      content: 'lunch?',
      expected: [
        { person: 'admin', type: 'dm', title: 'Nouveau message de Member notes dans Trio', body: 'lunch?' },
        { person: 'owner', type: 'dm', title: 'New message from Member notes in Trio', body: 'lunch?' },
      ],
    },
    {
      name: 'the body is plain text of at most 140 characters',
      author: 'owner',
      channel: 'dm',
      content: `# **Plan** for [the launch](https://example.com)\n> _see_ \`this\`\n\n${'word '.repeat(40)}`,
      expected: [
        {
          person: 'member',
          type: 'dm',
          title: 'رسالة جديدة من Owner notes',
          body: `Plan for the launch see this ${'word '.repeat(40)}`.slice(0, 139) + '…',
        },
      ],
    },
  ]

  test.each(cases)('$name', async ({ author, channel, content, expected }) => {
    await post(author, channel, content)
    expect(await stored()).toEqual(expected)
  })

  test('an edit notifies nobody again and deleting the message deletes its notifications', async () => {
    const id = await post('owner', 'general', 'ping @member')
    const edit = await people.owner.client
      .from('kb_messages')
      .update({ content: 'ping @member and @admin' })
      .eq('id', id)
      .select('id')
    expect(edit.error).toBeNull()
    expect((await stored()).map((r) => r.person)).toEqual(['member'])
    const removed = await people.owner.client
      .from('kb_messages')
      .update({ deleted_at: new Date().toISOString() })
      .eq('id', id)
      .select('id')
    expect(removed.data).toHaveLength(1)
    expect(await stored()).toEqual([])
  })

  test('a system notice notifies nobody', async () => {
    const { error } = await people.owner.client.rpc('kb_set_channel_archived', {
      p_channel_id: channels.general,
      p_archived: true,
    })
    expect(error).toBeNull()
    await people.owner.client.rpc('kb_set_channel_archived', {
      p_channel_id: channels.general,
      p_archived: false,
    })
    expect(await stored()).toEqual([])
  })

  test('the rows carry the workspace they lead into, the conversation none', async () => {
    await post('owner', 'flow', '@member')
    await post('owner', 'dm', 'hi')
    const rows = await backend.sql<{
      type: string
      workspace_id: string | null
      channel_id: string
      actor_id: string
    }>('select type, workspace_id, channel_id, actor_id from kb_notifications order by type')
    expect(rows).toEqual([
      { type: 'dm', workspace_id: null, channel_id: channels.dm, actor_id: who('owner') },
      { type: 'mention', workspace_id: board.workspaceId, channel_id: channels.flow, actor_id: who('owner') },
    ])
  })
})

describe('assignments', () => {
  // The maker owns a new task and is its first assignee, which tells nobody.
  async function newTask(by: SignedInUser): Promise<string> {
    const { data, error } = await by.client
      .from('kb_tasks')
      .insert({
        column_id: board.columnIds[0],
        title: 'Ship **it**',
        created_by: by.user.id,
        owner_id: by.user.id,
      })
      .select('id')
      .single()
    if (error) throw error
    return (data as { id: string }).id
  }
  const assign = (by: SignedInUser, taskId: string, user: Person) =>
    by.client.from('kb_task_assignees').insert({ task_id: taskId, user_id: who(user) })

  test('assigning someone else notifies them with the task and its flow; assigning oneself does not', async () => {
    const taskId = await newTask(people.owner)
    expect((await assign(people.owner, taskId, 'member')).error).toBeNull()
    expect((await assign(people.admin, taskId, 'admin')).error).toBeNull()
    const rows = await backend.sql<Record<string, unknown>>(
      'select user_id, actor_id, type, title, body, task_id, flow_id, workspace_id, channel_id from kb_notifications',
    )
    expect(rows).toEqual([
      {
        user_id: who('member'),
        actor_id: who('owner'),
        type: 'task_assigned',
        title: 'أسند إليك Owner notes مهمة',
        body: 'Ship it',
        task_id: taskId,
        flow_id: board.flowId,
        workspace_id: board.workspaceId,
        channel_id: null,
      },
    ])
  })

  test('assigning a group notifies nobody', async () => {
    const taskId = await newTask(people.owner)
    const [group] = await backend.sql<{ id: string }>(
      `insert into kb_groups (workspace_id, name, created_by) values ($1, 'Crew', $2) returning id`,
      [board.workspaceId, who('owner')],
    )
    await backend.sql('insert into kb_group_members (group_id, user_id) values ($1, $2)', [
      group?.id,
      who('member'),
    ])
    const { error } = await people.owner.client.rpc('kb_set_task_groups', {
      p_task_id: taskId,
      p_group_ids: [group?.id],
    })
    expect(error).toBeNull()
    expect(await stored()).toEqual([])
  })
})

describe('a person and their rows', () => {
  async function rowsFor(): Promise<Record<'owner' | 'member', string>> {
    await post('admin', 'group', 'hi all')
    const rows = await backend.sql<{ id: string; user_id: string }>(
      'select id, user_id from kb_notifications',
    )
    const idOf = (name: Person) => rows.find((r) => r.user_id === who(name))?.id ?? ''
    return { owner: idOf('owner'), member: idOf('member') }
  }
  const state = async (id: string) =>
    (
      await backend.sql<{ is_read: boolean; read_at: string | null }>(
        'select is_read, read_at from kb_notifications where id = $1',
        [id],
      )
    )[0]

  test.each([
    { name: 'reads only their own rows', act: 'select', own: true, allowed: true },
    { name: 'cannot read another person’s rows', act: 'select', own: false, allowed: false },
    { name: 'marks their own row read, at the server’s time', act: 'read', own: true, allowed: true },
    { name: 'cannot mark another person’s row', act: 'read', own: false, allowed: false },
    { name: 'deletes their own row', act: 'delete', own: true, allowed: true },
    { name: 'cannot delete another person’s row', act: 'delete', own: false, allowed: false },
  ])('a member $name', async ({ act, own, allowed }) => {
    const ids = await rowsFor()
    const id = own ? ids.member : ids.owner
    const table = people.member.client.from('kb_notifications')
    if (act === 'select') {
      const { data } = await table.select('id').eq('id', id)
      expect(data).toHaveLength(allowed ? 1 : 0)
    } else if (act === 'read') {
      const { data, error } = await table
        .update({ is_read: true, read_at: '2000-01-01T00:00:00Z' })
        .eq('id', id)
        .select('id')
      expect(error).toBeNull()
      expect(data).toHaveLength(allowed ? 1 : 0)
      const after = await state(id)
      expect(after?.is_read).toBe(allowed)
      if (allowed) expect(Math.abs(new Date(after?.read_at ?? 0).getTime() - Date.now())).toBeLessThan(60_000)
      else expect(after?.read_at).toBeNull()
    } else {
      const { data } = await table.delete().eq('id', id).select('id')
      expect(data).toHaveLength(allowed ? 1 : 0)
      expect(await state(id)).toEqual(allowed ? undefined : expect.objectContaining({ is_read: false }))
    }
  })

  test('nobody writes a row or its texts from the app', async () => {
    const ids = await rowsFor()
    const insert = await people.member.client
      .from('kb_notifications')
      .insert({ user_id: who('member'), type: 'mention', title: 'forged' })
    expect(insert.error?.message).toMatch(/permission denied/)
    const retitle = await people.member.client
      .from('kb_notifications')
      .update({ title: 'forged' })
      .eq('id', ids.member)
    expect(retitle.error?.message).toMatch(/permission denied/)
    expect(await backend.sql('select 1 from kb_notifications where title = $1', ['forged'])).toEqual([])
  })

  test('a row marked unread again loses its read time', async () => {
    const ids = await rowsFor()
    await people.member.client.from('kb_notifications').update({ is_read: true }).eq('id', ids.member)
    await people.member.client.from('kb_notifications').update({ is_read: false }).eq('id', ids.member)
    expect(await state(ids.member)).toEqual({ is_read: false, read_at: null })
  })

  test('the realtime feed delivers only one’s own rows', async () => {
    const heard: Record<'owner' | 'member', string[]> = { owner: [], member: [] }
    const listen = (name: 'owner' | 'member', filter?: string) =>
      new Promise<RealtimeChannel>((resolve) => {
        const channel = people[name].client
          .channel(`notifications:${name}`)
          .on(
            'postgres_changes',
            { event: 'INSERT', schema: 'public', table: 'kb_notifications', ...(filter ? { filter } : {}) },
            (change) => heard[name].push((change.new as { user_id: string }).user_id),
          )
        channel.subscribe((status) => {
          if (status === 'SUBSCRIBED') resolve(channel)
        })
      })
    // The member listens without a filter: the rules alone keep the others' rows away.
    const subscribed = await Promise.all([listen('owner', `user_id=eq.${who('owner')}`), listen('member')])
    await post('admin', 'group', 'to both')
    await post('owner', 'dm', 'to the member')
    for (let i = 0; i < 250 && (heard.owner.length < 1 || heard.member.length < 2); i++)
      await new Promise((r) => setTimeout(r, 20))
    expect(heard).toEqual({ owner: [who('owner')], member: [who('member'), who('member')] })
    await Promise.all(subscribed.map((c) => c.unsubscribe()))
  })
})
