import { existsSync, readFileSync } from 'node:fs'
import { join } from 'node:path'
import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type SignedInUser, type TestBackend } from '../../testing/index'
import { createPeople, createTeam, type People, type Team } from '../../testing/people'

// Ada and Bea chat in a team workspace; Oz belongs to no workspace of theirs.
let backend: TestBackend
let people: People
let team: Team
let ada: SignedInUser
let bea: SignedInUser
let oz: SignedInUser

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createPeople(backend, 'chat')
  team = await createTeam(backend, people)
  ada = people.owner
  bea = people.member
  oz = people.outsider
})
afterAll(async () => backend?.stop())

type Kind = 'open' | 'private' | 'flow' | 'dm' | 'group'

/** A channel of each kind, made as the database owner with Ada as creator and member. */
async function channelOf(kind: Kind, withBea = false): Promise<string> {
  const ids = { ada: ada.user.id, bea: bea.user.id, admin: people.admin.user.id }
  let id: string
  if (kind === 'open' || kind === 'private') {
    ;[{ id }] = (await backend.sql<{ id: string }>(
      `insert into kb_channels (name, workspace_id, is_private, created_by) values ($1, $2, $3, $4) returning id`,
      [kind, team.id, kind === 'private', ids.ada],
    )) as [{ id: string }]
  } else if (kind === 'flow') {
    const [flow] = await backend.sql<{ id: string }>(
      `insert into kb_flows (workspace_id, name, created_by) values ($1, 'Chat flow', $2) returning id`,
      [team.id, ids.ada],
    )
    await backend.sql(`insert into kb_flow_members (flow_id, user_id, role) values ($1, $2, 'member')`, [
      flow?.id,
      ids.bea,
    ])
    ;[{ id }] = (await backend.sql<{ id: string }>(
      `insert into kb_channels (name, flow_id, created_by) values ('flow', $1, $2) returning id`,
      [flow?.id, ids.ada],
    )) as [{ id: string }]
  } else {
    const { data, error } =
      kind === 'dm'
        ? await ada.client.rpc('kb_open_direct_message', { p_other_user_id: withBea ? ids.bea : ids.admin })
        : await ada.client.rpc('kb_open_group_conversation', {
            p_user_ids: withBea ? [ids.bea, ids.admin] : [ids.admin, ids.admin],
          })
    if (kind === 'group' && !withBea) {
      // A group of two others without Bea: the admin and a fresh colleague.
      const other = await backend.createUser({ email: `g${Date.now()}@example.test`, password: 'secret-123' })
      await backend.sql(`insert into kb_workspace_members (workspace_id, user_id) values ($1, $2)`, [
        team.id,
        other.user.id,
      ])
      const made = await ada.client.rpc('kb_open_group_conversation', {
        p_user_ids: [ids.admin, other.user.id],
      })
      if (made.error) throw made.error
      return (made.data as { id: string }).id
    }
    if (error) throw error
    return (data as { id: string }).id
  }
  if (withBea)
    await backend.sql('insert into kb_channel_members (channel_id, user_id) values ($1, $2)', [id, ids.bea])
  return id
}

const messageCount = async (channelId: string) =>
  Number(
    (
      await backend.sql<{ n: string }>('select count(*) n from kb_messages where channel_id = $1', [
        channelId,
      ])
    )[0]?.n,
  )

const post = (who: SignedInUser, channelId: string, content: string, extra: Record<string, unknown> = {}) =>
  who.client
    .from('kb_messages')
    .insert({ channel_id: channelId, content, user_id: who.user.id, ...extra })
    .select('id, created_at')
    .single()

describe('reading and posting per kind of channel', () => {
  // Bea is not a member of the channel in these cases; she reads only what is open to her.
  test.each([
    { kind: 'open', bea: true },
    { kind: 'private', bea: false },
    { kind: 'flow', bea: true },
    { kind: 'dm', bea: false },
    { kind: 'group', bea: false },
  ] as { kind: Kind; bea: boolean }[])(
    '$kind channel: Bea reads and posts $bea, Oz never',
    async ({ kind, bea: beaReads }) => {
      const channelId = await channelOf(kind)
      await backend.sql(`insert into kb_messages (channel_id, user_id, content) values ($1, $2, 'hello')`, [
        channelId,
        ada.user.id,
      ])
      for (const [who, reads] of [
        [ada, true],
        [bea, beaReads],
        [oz, false],
      ] as const) {
        const channel = await who.client
          .from('kb_channels')
          .select('id, kb_channel_members (user_id)')
          .eq('id', channelId)
        const messages = await who.client
          .from('kb_messages')
          .select('content')
          .eq('channel_id', channelId)
          .eq('content', 'hello')
        expect(channel.data?.length, `${who.user.email} sees the channel`).toBe(reads ? 1 : 0)
        expect(messages.data).toEqual(reads ? [{ content: 'hello' }] : [])
        const sent = await post(who, channelId, `from ${who.user.email}`)
        expect(sent.error?.code ?? null).toBe(reads ? null : '42501')
      }
      expect(await messageCount(channelId)).toBe(beaReads ? 3 : 2)
    },
  )

  test('a member of a private channel reads and posts; leaving the workspace ends it', async () => {
    const channelId = await channelOf('private', true)
    expect((await post(bea, channelId, 'inside')).error).toBeNull()
    await backend.sql('delete from kb_workspace_members where workspace_id = $1 and user_id = $2', [
      team.id,
      people.admin.user.id,
    ])
    await backend.sql('insert into kb_channel_members (channel_id, user_id) values ($1, $2)', [
      channelId,
      people.admin.user.id,
    ])
    const { data } = await people.admin.client.from('kb_messages').select('id').eq('channel_id', channelId)
    expect(data).toEqual([])
    await backend.sql(
      `insert into kb_workspace_members (workspace_id, user_id, role) values ($1, $2, 'admin')`,
      [team.id, people.admin.user.id],
    )
  })

  test('refuses a message as someone else, a forged system notice and a post into an archived channel', async () => {
    const channelId = await channelOf('open', true)
    expect((await post(bea, channelId, 'as Ada', { user_id: ada.user.id })).error?.code).toBe('42501')
    expect(
      (await post(bea, channelId, 'Channel archived by Ada', { message_type: 'system' })).error?.code,
    ).toBe('42501')
    await backend.sql('update kb_channels set is_archived = true where id = $1', [channelId])
    expect((await post(ada, channelId, 'too late')).error?.code).toBe('42501')
    expect(await messageCount(channelId)).toBe(0)
  })

  test('a reply answers a top-level message of the same channel', async () => {
    const channelId = await channelOf('open')
    const other = await channelOf('open')
    const top = await post(ada, channelId, 'top')
    const reply = await post(bea, channelId, 'reply', { parent_message_id: top.data?.id })
    expect(reply.error).toBeNull()
    const deeper = await post(bea, channelId, 'deeper', { parent_message_id: reply.data?.id })
    expect(deeper.error?.message).toMatch(/A reply must answer a top-level message of the same channel/)
    const elsewhere = await post(bea, other, 'elsewhere', { parent_message_id: top.data?.id })
    expect(elsewhere.error?.message).toMatch(/same channel/)
  })

  test('messages written together keep distinct times, so paging by time and id never skips one', async () => {
    const channelId = await channelOf('open')
    await backend.sql(
      `insert into kb_messages (channel_id, user_id, content) select $1, $2, 'm' || g from generate_series(1, 5) g`,
      [channelId, ada.user.id],
    )
    const times = await backend.sql<{ created_at: string }>(
      'select distinct created_at from kb_messages where channel_id = $1',
      [channelId],
    )
    expect(times).toHaveLength(5)
  })
})

describe('editing and deleting', () => {
  test('only the author edits and deletes; times are the server’s; a deleted message stays deleted', async () => {
    const channelId = await channelOf('open', true)
    const { data } = await post(ada, channelId, 'first')
    const id = data?.id as string

    const byBea = await bea.client.from('kb_messages').update({ content: 'hijacked' }).eq('id', id).select()
    expect(byBea.data).toEqual([])
    const edited = await ada.client
      .from('kb_messages')
      .update({ content: 'second' })
      .eq('id', id)
      .select()
      .single()
    expect(edited.data).toMatchObject({ content: 'second', deleted_at: null })
    expect(edited.data?.updated_at).not.toBeNull()

    const past = '2001-01-01T00:00:00Z'
    await bea.client.from('kb_messages').update({ deleted_at: past }).eq('id', id)
    const deleted = await ada.client
      .from('kb_messages')
      .update({ deleted_at: past })
      .eq('id', id)
      .select()
      .single()
    expect(new Date(deleted.data?.deleted_at as string).getFullYear()).toBeGreaterThan(2001)
    const undo = await ada.client
      .from('kb_messages')
      .update({ deleted_at: null, content: 'back' })
      .eq('id', id)
      .select()
    expect(undo.data).toEqual([])
    const [row] = await backend.sql<{ content: string; deleted: boolean }>(
      'select content, deleted_at is not null deleted from kb_messages where id = $1',
      [id],
    )
    expect(row).toEqual({ content: '', deleted: true })
  })

  test('a client cannot change a message’s channel, author or kind', async () => {
    const channelId = await channelOf('open')
    const { data } = await post(ada, channelId, 'mine')
    for (const change of [
      { channel_id: await channelOf('open') },
      { user_id: bea.user.id },
      { message_type: 'system' },
    ]) {
      const { error } = await ada.client.from('kb_messages').update(change).eq('id', data?.id)
      expect(error?.code).toBe('42501')
    }
  })
})

describe('memberships', () => {
  test.each([
    { kind: 'open', joins: true },
    { kind: 'flow', joins: true },
    { kind: 'private', joins: false },
    { kind: 'dm', joins: false },
  ] as { kind: Kind; joins: boolean }[])(
    'Bea joins a $kind channel herself: $joins',
    async ({ kind, joins }) => {
      const channelId = await channelOf(kind)
      const { error } = await bea.client
        .from('kb_channel_members')
        .insert({ channel_id: channelId, user_id: bea.user.id })
      expect(error?.code ?? null).toBe(joins ? null : '42501')
      const rows = await backend.sql(
        'select 1 from kb_channel_members where channel_id = $1 and user_id = $2',
        [channelId, bea.user.id],
      )
      expect(rows).toHaveLength(joins ? 1 : 0)
    },
  )

  test('nobody adds someone else, not even the creator of a private channel; Oz joins nothing', async () => {
    const channelId = await channelOf('private')
    const forBea = await ada.client
      .from('kb_channel_members')
      .insert({ channel_id: channelId, user_id: bea.user.id })
    expect(forBea.error?.code).toBe('42501')
    const open = await channelOf('open')
    const byOz = await oz.client.from('kb_channel_members').insert({ channel_id: open, user_id: oz.user.id })
    expect(byOz.error?.code).toBe('42501')
  })

  test('a new channel comes with its creator as member, and joining again changes nothing', async () => {
    const { data, error } = await bea.client
      .from('kb_channels')
      .insert({ name: 'ideas', workspace_id: team.id, is_private: true, created_by: bea.user.id })
      .select('id')
      .single()
    expect(error).toBeNull()
    const again = await bea.client
      .from('kb_channel_members')
      .insert({ channel_id: data?.id, user_id: bea.user.id })
    expect(again.error).toBeNull()
    const members = await backend.sql<{ user_id: string }>(
      'select user_id from kb_channel_members where channel_id = $1',
      [data?.id],
    )
    expect(members).toEqual([{ user_id: bea.user.id }])
  })

  test('clients make no conversation rows of their own', async () => {
    const { error } = await ada.client
      .from('kb_channels')
      .insert({ name: 'dm-x', channel_type: 'dm', is_private: true, created_by: ada.user.id })
    expect(error?.code).toBe('42501')
  })
})

describe('archiving', () => {
  test.each([
    { who: 'creator', allowed: true },
    { who: 'member', allowed: false },
    { who: 'outsider', allowed: false },
  ])('the $who archives and unarchives a workspace channel: $allowed', async ({ who, allowed }) => {
    const channelId = await channelOf('open', true)
    const client = { creator: ada, member: bea, outsider: oz }[who]!.client
    const archived = await client.rpc('kb_set_channel_archived', {
      p_channel_id: channelId,
      p_archived: true,
    })
    const notices = async () =>
      backend.sql<{ content: string; message_type: string; user_id: string }>(
        'select content, message_type, user_id from kb_messages where channel_id = $1 order by created_at',
        [channelId],
      )
    if (!allowed) {
      expect(archived.error?.message).toBe('You do not have permission to archive this channel')
      const un = await client.rpc('kb_set_channel_archived', { p_channel_id: channelId, p_archived: false })
      expect(un.error?.message).toBe('You do not have permission to unarchive this channel')
      expect(await notices()).toEqual([])
      return
    }
    expect(archived.data).toMatchObject({ id: channelId, is_archived: true })
    await client.rpc('kb_set_channel_archived', { p_channel_id: channelId, p_archived: false })
    expect(await notices()).toEqual([
      { content: 'Channel archived by Owner chat', message_type: 'system', user_id: ada.user.id },
      { content: 'Channel unarchived by Owner chat', message_type: 'system', user_id: ada.user.id },
    ])
  })

  test('an owner or admin of the flow archives its channels; a conversation only its creator', async () => {
    const flowChannel = await channelOf('flow', true)
    await backend.sql(
      `update kb_flow_members set role = 'admin' where user_id = $1 and flow_id = (select flow_id from kb_channels where id = $2)`,
      [bea.user.id, flowChannel],
    )
    expect(
      (await bea.client.rpc('kb_set_channel_archived', { p_channel_id: flowChannel, p_archived: true }))
        .error,
    ).toBeNull()
    const dm = await channelOf('dm', true)
    const byBea = await bea.client.rpc('kb_set_channel_archived', { p_channel_id: dm, p_archived: true })
    expect(byBea.error?.message).toBe('You do not have permission to archive this channel')
  })

  // Ada made each of these and archives it; Bea and the admin are members of the conversations.
  test.each([
    { kind: 'dm', who: 'member', allowed: true },
    { kind: 'group', who: 'member', allowed: true },
    { kind: 'group', who: 'admin', allowed: true },
    { kind: 'dm', who: 'outsider', allowed: false },
    { kind: 'group', who: 'outsider', allowed: false },
    { kind: 'private', who: 'member', allowed: false },
  ] as { kind: Kind; who: 'member' | 'admin' | 'outsider'; allowed: boolean }[])(
    'Ada archives a $kind; the $who unarchives it: $allowed',
    async ({ kind, who, allowed }) => {
      const channelId = await channelOf(kind, true)
      const person = { member: bea, admin: people.admin, outsider: oz }[who]
      const archived = await ada.client.rpc('kb_set_channel_archived', {
        p_channel_id: channelId,
        p_archived: true,
      })
      expect(archived.error).toBeNull()
      const un = await person.client.rpc('kb_set_channel_archived', {
        p_channel_id: channelId,
        p_archived: false,
      })
      const [stored] = await backend.sql<{ is_archived: boolean; notice: string }>(
        `select c.is_archived, (select content from kb_messages m where m.channel_id = c.id
           order by created_at desc limit 1) notice from kb_channels c where c.id = $1`,
        [channelId],
      )
      if (allowed) {
        expect(un.error).toBeNull()
        expect(stored).toEqual({
          is_archived: false,
          notice: `Channel unarchived by ${who === 'member' ? 'Member chat' : 'Admin chat'}`,
        })
        return
      }
      expect(un.error?.message).toBe('You do not have permission to unarchive this channel')
      expect(stored).toEqual({ is_archived: true, notice: 'Channel archived by Owner chat' })
      await ada.client.rpc('kb_set_channel_archived', { p_channel_id: channelId, p_archived: false })
    },
  )
})

describe('the channel row feed', () => {
  test('a conversation’s messages move its activity time without an event; archiving it sends one', async () => {
    const dm = await channelOf('dm', true)
    const events: { is_archived: boolean }[] = []
    const feed = bea.client
      .channel(`channel-details:${dm}`)
      .on(
        'postgres_changes',
        { event: 'UPDATE', schema: 'public', table: 'kb_channels', filter: `id=eq.${dm}` },
        (change) => events.push(change.new as { is_archived: boolean }),
      )
    await new Promise<void>((resolve, reject) =>
      feed.subscribe((status, err) =>
        status === 'SUBSCRIBED' ? resolve() : reject(err ?? new Error(status)),
      ),
    )
    const activity = async () =>
      BigInt(
        (
          await backend.sql<{ at: string }>(
            'select (extract(epoch from updated_at) * 1e6)::bigint::text at from kb_channels where id = $1',
            [dm],
          )
        )[0]?.at ?? '0',
      )
    const before = await activity()
    await post(ada, dm, 'one')
    await post(bea, dm, 'two')
    expect(await activity()).toBeGreaterThan(before)
    await ada.client.rpc('kb_set_channel_archived', { p_channel_id: dm, p_archived: true })
    // Changes arrive in order: by the archive's event, any of the messages' would be there too.
    await expect.poll(() => events.length, { timeout: 10_000 }).toBeGreaterThan(0)
    expect(events).toEqual([expect.objectContaining({ is_archived: true })])
    await bea.client.removeChannel(feed)
  })
})

describe('opening conversations', () => {
  test('two opens of the same pair at the same moment, from both sides, give one conversation', async () => {
    const other = await backend.createUser({
      email: `pair${Date.now()}@example.test`,
      password: 'secret-123',
    })
    await backend.sql('insert into kb_workspace_members (workspace_id, user_id) values ($1, $2)', [
      team.id,
      other.user.id,
    ])
    const opens = await Promise.all([
      ada.client.rpc('kb_open_direct_message', { p_other_user_id: other.user.id }),
      other.client.rpc('kb_open_direct_message', { p_other_user_id: ada.user.id }),
      ada.client.rpc('kb_open_direct_message', { p_other_user_id: other.user.id }),
    ])
    expect(opens.map((o) => o.error)).toEqual([null, null, null])
    const ids = new Set(opens.map((o) => (o.data as { id: string }).id))
    expect(ids.size).toBe(1)
    const [id] = [...ids]
    const members = await backend.sql<{ user_id: string }>(
      'select user_id from kb_channel_members where channel_id = $1 order by user_id',
      [id],
    )
    expect(members.map((m) => m.user_id).sort()).toEqual([ada.user.id, other.user.id].sort())
    // Archived, it is still the one found.
    await backend.sql('update kb_channels set is_archived = true where id = $1', [id])
    const again = await other.client.rpc('kb_open_direct_message', { p_other_user_id: ada.user.id })
    expect(again.data).toMatchObject({ id, is_archived: true, channel_type: 'dm' })
  })

  test.each([
    {
      name: 'oneself',
      args: () => ({ p_other_user_id: ada.user.id }),
      error: /Cannot create DM with yourself/,
    },
    { name: 'a stranger', args: () => ({ p_other_user_id: oz.user.id }), error: /share a workspace/ },
  ])('a direct conversation with $name is refused', async ({ args, error }) => {
    const { error: refused } = await ada.client.rpc('kb_open_direct_message', args())
    expect(refused?.message).toMatch(error)
  })

  test('a group conversation is found again by its exact member set, also when opened concurrently', async () => {
    const ids = [bea.user.id, people.admin.user.id]
    const opens = await Promise.all([
      ada.client.rpc('kb_open_group_conversation', { p_user_ids: ids, p_name: 'Trio' }),
      ada.client.rpc('kb_open_group_conversation', { p_user_ids: [...ids].reverse() }),
    ])
    expect(opens.map((o) => o.error)).toEqual([null, null])
    const [first, second] = opens.map((o) => o.data as { id: string; name: string; channel_type: string })
    expect(first?.id).toBe(second?.id)
    expect(first?.channel_type).toBe('group_dm')
    const byBea = await bea.client.rpc('kb_open_group_conversation', {
      p_user_ids: [ada.user.id, people.admin.user.id],
    })
    expect((byBea.data as { id: string }).id).toBe(first?.id)
  })

  test.each([
    { name: 'one other', ids: () => [bea.user.id], error: /Group DM requires at least 2 other users/ },
    {
      name: 'one other twice',
      ids: () => [bea.user.id, bea.user.id],
      error: /Group DM requires at least 2 other users/,
    },
    {
      name: 'oneself',
      ids: () => [bea.user.id, ada.user.id],
      error: /Cannot include yourself in the user list/,
    },
    { name: 'a stranger', ids: () => [bea.user.id, oz.user.id], error: /share a workspace/ },
  ])('a group with $name is refused', async ({ ids, error }) => {
    const { error: refused } = await ada.client.rpc('kb_open_group_conversation', { p_user_ids: ids() })
    expect(refused?.message).toMatch(error)
  })

  test('a task has one channel, also when two people open it at once; its count covers every message', async () => {
    const flowChannel = await channelOf('flow')
    const [{ flow_id } = { flow_id: '' }] = await backend.sql<{ flow_id: string }>(
      'select flow_id from kb_channels where id = $1',
      [flowChannel],
    )
    const [column] = await backend.sql<{ id: string }>(
      `insert into kb_columns (flow_id, name, order_index) values ($1, 'To do', 0) returning id`,
      [flow_id],
    )
    const [task] = await backend.sql<{ id: string }>(
      `insert into kb_tasks (column_id, title, created_by, owner_id) values ($1, 'Talk', $2, $2) returning id`,
      [column?.id, ada.user.id],
    )
    const opens = await Promise.all([
      ada.client.rpc('kb_open_task_channel', { p_task_id: task?.id, p_name: 'Talk', p_description: 'Talk' }),
      bea.client.rpc('kb_open_task_channel', {
        p_task_id: task?.id,
        p_name: 'task-other',
        p_description: 'Another title',
      }),
    ])
    expect(opens.map((o) => o.error)).toEqual([null, null])
    const channelId = (opens[0]?.data as { id: string }).id
    expect(opens[1]?.data).toMatchObject({ id: channelId })
    // Whoever made it, the one channel keeps the name and description it was made with.
    const [stored] = await backend.sql<{ name: string; description: string }>(
      'select name, description from kb_channels where id = $1',
      [channelId],
    )
    expect([
      { name: 'Talk', description: 'Talk' },
      { name: 'task-other', description: 'Another title' },
    ]).toContainEqual(stored)
    expect(opens.map((o) => (o.data as { description: string }).description)).toEqual([
      stored?.description,
      stored?.description,
    ])
    const top = await post(bea, channelId, 'one')
    await post(ada, channelId, 'two', { parent_message_id: top.data?.id })
    const { data } = await bea.client
      .from('kb_channels')
      .select('id, kb_messages (count)')
      .eq('task_id', task?.id)
      .maybeSingle()
    expect(data).toEqual({ id: channelId, kb_messages: [{ count: 2 }] })
    const byOz = await oz.client.rpc('kb_open_task_channel', { p_task_id: task?.id, p_name: 'x' })
    expect(byOz.error?.message).toBe('Task not found or access denied')
  })
})

describe('attachments', () => {
  const png = () => new Blob([new Uint8Array([0x52, 0x49, 0x46, 0x46, 1, 2, 3])], { type: 'image/webp' })

  async function messageWithFile(who: SignedInUser, channelId: string) {
    const { data } = await post(who, channelId, '')
    const messageId = data?.id as string
    const fileName = `image_${Date.now()}_abc123.webp`
    const path = `${channelId}/${messageId}/${fileName}`
    const up = await who.client.storage
      .from('message-attachments')
      .upload(path, png(), { contentType: 'image/webp', cacheControl: '31536000' })
    return { messageId, fileName, path, upload: up }
  }

  test('the author stores a picture under their message; the server sets its channel, address, type and size', async () => {
    const channelId = await channelOf('open', true)
    const elsewhere = await channelOf('open', true)
    const { messageId, fileName, path, upload } = await messageWithFile(ada, channelId)
    expect(upload.error).toBeNull()
    const { data, error } = await ada.client
      .from('kb_message_attachments')
      .insert({
        // The app's typed insert names a channel; the message's own is stored whatever it names.
        channel_id: elsewhere,
        message_id: messageId,
        storage_path: path,
        file_name: fileName,
        file_type: 'text/html',
        file_size: 1,
        width: 10,
        height: 20,
      })
      .select()
      .single()
    expect(error).toBeNull()
    expect(data).toMatchObject({
      channel_id: channelId,
      public_url: `${backend.url}/storage/v1/object/public/message-attachments/${path}`,
      file_type: 'image/webp',
      file_size: 7,
    })
    const served = await fetch(data?.public_url as string)
    expect(served.status).toBe(200)
    expect(served.headers.get('x-content-type-options')).toBe('nosniff')
    // Bea reads it with the message.
    const read = await bea.client
      .from('kb_messages')
      .select('id, kb_message_attachments (file_name)')
      .eq('id', messageId)
    expect(read.data).toEqual([{ id: messageId, kb_message_attachments: [{ file_name: fileName }] }])
  })

  test('uploads only under one’s own live message of its channel, with a plain file name', async () => {
    const channelId = await channelOf('open', true)
    const other = await channelOf('open', true)
    const { data } = await post(ada, channelId, '')
    const id = data?.id as string
    const cases = [
      { who: bea, path: `${channelId}/${id}/a.webp` },
      { who: ada, path: `${other}/${id}/a.webp` },
      { who: ada, path: `${channelId}/${id}/sub/a.webp` },
      { who: ada, path: `${channelId}/${id}/.hidden` },
      { who: oz, path: `${channelId}/${id}/a.webp` },
    ]
    for (const { who, path } of cases) {
      const { error } = await who.client.storage
        .from('message-attachments')
        .upload(path, png(), { contentType: 'image/webp' })
      expect(error, path).not.toBeNull()
    }
    const stored = await backend.sql(
      `select name from storage.objects where bucket_id = 'message-attachments' and name like $1`,
      [`%${id}%`],
    )
    expect(stored).toEqual([])
  })

  test.each(['text/html', 'image/svg+xml', 'application/javascript'])(
    'the bucket refuses %s',
    async (type) => {
      const channelId = await channelOf('open')
      const { data } = await post(ada, channelId, '')
      const { error } = await ada.client.storage
        .from('message-attachments')
        .upload(`${channelId}/${data?.id}/x.bin`, new Blob(['<script>alert(1)</script>'], { type }), {
          contentType: type,
        })
      expect(error?.message).toMatch(/mime type .* is not supported/)
    },
  )

  test('the bucket takes a picture of 10 MB and refuses one byte more', async () => {
    const channelId = await channelOf('open')
    const { data } = await post(ada, channelId, '')
    const upload = (name: string, bytes: number) =>
      ada.client.storage
        .from('message-attachments')
        .upload(
          `${channelId}/${data?.id}/${name}`,
          new Blob([new Uint8Array(bytes)], { type: 'image/webp' }),
          {
            contentType: 'image/webp',
          },
        )
    expect((await upload('limit.webp', 10 * 1024 * 1024)).error).toBeNull()
    expect((await upload('over.webp', 10 * 1024 * 1024 + 1)).error).toMatchObject({
      message: 'The object exceeded the maximum allowed size',
    })
  })

  test('a row must name the file under its own message, and the file must be stored', async () => {
    const channelId = await channelOf('open', true)
    const { messageId, fileName } = await messageWithFile(ada, channelId)
    const attempt = (storage_path: string, who = ada) =>
      who.client.from('kb_message_attachments').insert({
        message_id: messageId,
        storage_path,
        file_name: fileName,
        file_type: 'image/webp',
        file_size: 7,
      })
    // Every wrong path reads as a file that is not there, whoever's file lies at it.
    const NOT_FOUND = /The attachment's file was not found in storage/
    expect((await attempt(`${channelId}/other/${fileName}`)).error?.message).toMatch(NOT_FOUND)
    expect((await attempt(`${channelId}/${messageId}/${fileName}`, bea)).error?.message).toMatch(NOT_FOUND)
    const { data } = await post(ada, channelId, 'later')
    expect(
      (
        await ada.client.from('kb_message_attachments').insert({
          message_id: data?.id,
          storage_path: `${channelId}/${messageId}/${fileName}`,
          file_name: fileName,
          file_type: 'image/webp',
          file_size: 7,
        })
      ).error?.message,
    ).toMatch(NOT_FOUND)
  })

  test('the author takes back a message none of whose pictures were stored, and nothing else', async () => {
    const channelId = await channelOf('open', true)
    // Its picture's file was stored, the row for it never was.
    const failed = await messageWithFile(ada, channelId)
    const attach = async (file: Awaited<ReturnType<typeof messageWithFile>>) => {
      const { error } = await ada.client.from('kb_message_attachments').insert({
        message_id: file.messageId,
        storage_path: file.path,
        file_name: file.fileName,
        file_type: 'image/webp',
        file_size: 7,
      })
      if (error) throw error
      return file.messageId
    }
    const answered = (await post(ada, channelId, '')).data?.id as string
    await post(bea, channelId, 'what was it?', { parent_message_id: answered })
    const kept: [string, SignedInUser, string][] = [
      ['Ada’s, by Bea', bea, failed.messageId],
      ['one with text', ada, (await post(ada, channelId, 'words')).data?.id as string],
      ['one with a picture', ada, await attach(await messageWithFile(ada, channelId))],
      ['one with a reply', ada, answered],
      ['Bea’s, by Ada', ada, (await post(bea, channelId, '')).data?.id as string],
    ]
    for (const [name, who, id] of kept) {
      const { error } = await who.client.rpc('kb_discard_empty_message', { p_message_id: id })
      expect(error?.message, name).toBe(
        'Only your own message without text, pictures or replies can be taken back',
      )
    }
    expect(
      (await ada.client.rpc('kb_discard_empty_message', { p_message_id: failed.messageId })).error,
    ).toBeNull()
    const others = kept.map(([, , id]) => id).filter((id) => id !== failed.messageId)
    const left = await backend.sql<{ id: string }>('select id from kb_messages where id = any ($1)', [
      [failed.messageId, ...others],
    ])
    expect(left.map((m) => m.id).sort()).toEqual(others.sort())
    expect(await backend.sql('select 1 from storage.objects where name = $1', [failed.path])).toEqual([])
  })

  test('deleting a message removes its files from the bucket and from disk', async () => {
    const channelId = await channelOf('open', true)
    const { messageId, fileName, path } = await messageWithFile(ada, channelId)
    const { data } = await ada.client
      .from('kb_message_attachments')
      .insert({
        message_id: messageId,
        storage_path: path,
        file_name: fileName,
        file_type: 'image/webp',
        file_size: 7,
      })
      .select('public_url')
      .single()
    const url = data?.public_url as string
    expect((await fetch(url)).status).toBe(200)
    const [{ version } = { version: '' }] = await backend.sql<{ version: string }>(
      `select metadata ->> 'version' as version from storage.objects where name = $1`,
      [path],
    )
    await ada.client.from('kb_messages').update({ deleted_at: new Date().toISOString() }).eq('id', messageId)
    expect((await fetch(url)).status).toBe(404)
    await expect
      .poll(async () => backend.sql('select 1 from storage.blob_removals where version = $1', [version]), {
        timeout: 10_000,
      })
      .toEqual([])
    expect(existsSync(join(backend.ctx.config.dataDir, 'storage', 'blobs', version))).toBe(false)
  })
})

// The web app's renderer reads the same cases, so someone is notified exactly where a pill is shown.
const mentionCases = JSON.parse(
  readFileSync(
    join(import.meta.dirname, '../../../web/src/features/chat/composer/mention-cases.json'),
    'utf8',
  ),
) as [string, string[]][]

describe('mentions on the server', () => {
  test.each(mentionCases)('%j mentions %j', async (content, expected) => {
    const [row] = await backend.sql<{ m: string[] }>('select public.kb_message_mentions($1) m', [content])
    expect([...(row?.m ?? [])].sort()).toEqual(expected)
  })
})
