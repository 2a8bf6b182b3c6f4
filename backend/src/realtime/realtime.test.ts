import type { RealtimeChannel, RealtimePostgresChangesPayload, SupabaseClient } from '@supabase/supabase-js'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { SignJWT } from 'jose'
import WebSocket from 'ws'
import { startTestBackend, type SignedInUser, type TestBackend } from '../../testing/index'

type Row = { id: number; owner_id: string; title: string; n: number }
type Payload = RealtimePostgresChangesPayload<Row>

interface Listening {
  channel: RealtimeChannel
  events: Payload[]
  status: Promise<{ status: string; err?: Error }>
}

function listen(
  client: SupabaseClient,
  topic: string,
  bindings: { event: '*' | 'INSERT' | 'UPDATE' | 'DELETE'; table?: string; filter?: string }[],
  events: Payload[] = [],
): Listening {
  const channel = client.channel(topic)
  for (const b of bindings) {
    channel.on(
      'postgres_changes' as never,
      {
        event: b.event,
        schema: 'public',
        table: b.table ?? 'rt_notes',
        ...(b.filter ? { filter: b.filter } : {}),
      } as never,
      ((p: Payload) => events.push(p)) as never,
    )
  }
  const status = new Promise<{ status: string; err?: Error }>((resolve) => {
    channel.subscribe((status, err) => resolve({ status, err }))
  })
  return { channel, events, status }
}

async function until(check: () => boolean | Promise<boolean>, what: string): Promise<void> {
  for (let i = 0; i < 250; i++) {
    if (await check()) return
    await new Promise((r) => setTimeout(r, 20))
  }
  throw new Error(`timed out waiting for ${what}`)
}

const titles = (events: Payload[]) =>
  events.map((e) => (e.eventType === 'DELETE' ? `-${e.old.id}` : e.new.title))

describe('realtime change feed', () => {
  let backend: TestBackend
  let ada: SignedInUser
  let bob: SignedInUser
  const clients: SupabaseClient[] = []

  const insert = async (owner: string, title: string, n = 0): Promise<number> => {
    const rows = await backend.sql<{ id: number }>(
      'insert into public.rt_notes (owner_id, title, n) values ($1, $2, $3) returning id::int as id',
      [owner, title, n],
    )
    return rows[0]!.id
  }

  beforeAll(async () => {
    backend = await startTestBackend()
    await backend.sql(`
      create table public.rt_notes (
        id bigint generated always as identity primary key,
        owner_id uuid not null,
        title text not null,
        n int not null default 0
      );
      alter table public.rt_notes enable row level security;
      create policy "owners read their notes" on public.rt_notes for select using (owner_id = auth.uid());
      create policy "owners write their notes" on public.rt_notes for insert with check (owner_id = auth.uid());
      select realtime.publish_table('public.rt_notes');
      create table public.rt_unpublished (id int primary key);
    `)
    ada = await backend.createUser({ email: 'ada@example.test', password: 'secret-123' })
    bob = await backend.createUser({ email: 'bob@example.test', password: 'secret-123' })
    clients.push(ada.client, bob.client)
  })

  afterAll(async () => {
    await Promise.all(clients.map((c) => c.removeAllChannels()))
    await backend?.stop()
  })

  it('delivers inserts, updates and deletes with the row and only the key of the old row', async () => {
    const sub = listen(ada.client, 'notes:all', [{ event: '*' }])
    expect((await sub.status).status).toBe('SUBSCRIBED')
    const id = await insert(ada.user.id, 'first', 1)
    await backend.sql('update public.rt_notes set title = $2, n = 2 where id = $1', [id, 'second'])
    await backend.sql('delete from public.rt_notes where id = $1', [id])
    await until(() => sub.events.length === 3, 'three changes')

    const [ins, upd, del] = sub.events as [Payload, Payload, Payload]
    expect(ins).toMatchObject({ eventType: 'INSERT', schema: 'public', table: 'rt_notes', errors: null })
    expect(ins.new).toEqual({ id, owner_id: ada.user.id, title: 'first', n: 1 })
    expect(ins.old).toEqual({})
    expect(Number.isNaN(Date.parse(ins.commit_timestamp))).toBe(false)
    expect(upd).toMatchObject({ eventType: 'UPDATE', new: { id, title: 'second', n: 2 }, old: { id } })
    expect(Object.keys(upd.old)).toEqual(['id'])
    expect(del).toMatchObject({ eventType: 'DELETE', new: {}, old: { id } })
    expect(Object.keys(del.old)).toEqual(['id'])
    await ada.client.removeChannel(sub.channel)
  })

  it('delivers rows far larger than a notification can carry and prunes the outbox', async () => {
    const sub = listen(ada.client, 'notes:large', [{ event: 'INSERT' }])
    await sub.status
    const long = 'x'.repeat(50_000)
    await insert(ada.user.id, long)
    await until(() => sub.events.length === 1, 'the large row')
    expect(titles(sub.events)).toEqual([long])
    const outbox = async () =>
      (await backend.sql<{ n: number }>('select count(*)::int as n from realtime.outbox'))[0]!.n
    await until(async () => (await outbox()) === 0, 'the outbox to be pruned')
    await ada.client.removeChannel(sub.channel)
  })

  it('sends a change whole in its notification when it fits, else only its id', async () => {
    const payloads: string[] = []
    const listener = await backend.ctx.db.listen('realtime_outbox', (p) => payloads.push(p))
    try {
      await insert(ada.user.id, 'small')
      await insert(ada.user.id, 'y'.repeat(9_000))
      await until(() => payloads.length === 2, 'two notifications')
      expect(JSON.parse(payloads[0]!)).toMatchObject({
        id: expect.stringMatching(/^\d+$/),
        schema_name: 'public',
        table_name: 'rt_notes',
        change_type: 'INSERT',
        record: { title: 'small', owner_id: ada.user.id },
        old_record: null,
      })
      expect(payloads[1]).toMatch(/^\d+$/)
    } finally {
      await listener.close()
    }
  })

  it('captures rows a signed-in user writes through the REST interface', async () => {
    const sub = listen(ada.client, 'notes:rest', [{ event: 'INSERT' }])
    await sub.status
    const { error } = await ada.client.from('rt_notes').insert({ owner_id: ada.user.id, title: 'from rest' })
    expect(error).toBeNull()
    await until(() => sub.events.length === 1, 'the row written through REST')
    expect(titles(sub.events)).toEqual(['from rest'])
    await ada.client.removeChannel(sub.channel)
  })

  it('keeps commit order and applies each binding filter on its own', async () => {
    const events: Payload[] = []
    const all = listen(
      ada.client,
      'notes:filters',
      [
        { event: 'INSERT', filter: 'title=eq.keep' },
        { event: 'INSERT', filter: 'n=gt.10' },
        { event: 'INSERT', filter: 'title=in.(x,"y,z")' },
        { event: 'UPDATE' },
      ],
      events,
    )
    expect((await all.status).status).toBe('SUBSCRIBED')
    await insert(ada.user.id, 'drop', 1)
    await insert(ada.user.id, 'keep', 1)
    await insert(ada.user.id, 'big', 11)
    await insert(ada.user.id, 'y,z', 0)
    await insert(ada.user.id, 'x', 0)
    for (let i = 0; i < 20; i++) await insert(ada.user.id, `big-${i}`, 100 + i)
    await until(() => events.length === 24, 'the matching inserts')
    expect(titles(events).slice(0, 4)).toEqual(['keep', 'big', 'y,z', 'x'])
    expect(titles(events).slice(4)).toEqual(Array.from({ length: 20 }, (_, i) => `big-${i}`))
    await ada.client.removeChannel(all.channel)
  })

  it('never delivers a row the subscriber may not read, deletes included', async () => {
    const adaSeen = listen(ada.client, 'notes:ada', [{ event: '*' }])
    const bobSeen = listen(bob.client, 'notes:bob', [{ event: '*' }])
    const anonClient = backend.client()
    clients.push(anonClient)
    const anonSeen = listen(anonClient, 'notes:anon', [{ event: '*' }])
    await Promise.all([adaSeen.status, bobSeen.status, anonSeen.status])

    const bobs = await insert(bob.user.id, 'bob secret')
    await backend.sql('delete from public.rt_notes where id = $1', [bobs])
    await insert(ada.user.id, 'ada marker')
    await insert(bob.user.id, 'bob marker')
    await until(() => titles(adaSeen.events).includes('ada marker'), "ada's marker")
    await until(() => titles(bobSeen.events).includes('bob marker'), "bob's marker")

    expect(titles(adaSeen.events)).toEqual(['ada marker'])
    expect(titles(bobSeen.events)).toEqual(['bob secret', `-${bobs}`, 'bob marker'])
    expect(anonSeen.events).toEqual([])
    await Promise.all([
      ada.client.removeChannel(adaSeen.channel),
      bob.client.removeChannel(bobSeen.channel),
      anonClient.removeChannel(anonSeen.channel),
    ])
  })

  it('checks a crowd of subscribers at once and still gives each only their own rows', async () => {
    const crowd = await Promise.all(
      Array.from({ length: 25 }, (_, i) =>
        backend.createUser({ email: `crowd-${i}@example.test`, password: 'secret-123' }),
      ),
    )
    clients.push(...crowd.map((p) => p.client))
    const seen = crowd.map((p, i) => listen(p.client, `notes:crowd-${i}`, [{ event: 'INSERT' }]))
    await Promise.all(seen.map((s) => s.status))
    const owners = [0, 12, 24]
    for (const i of owners) await insert(crowd[i]!.user.id, `for ${i}`)
    await until(() => owners.every((i) => seen[i]!.events.length === 1), 'each owner’s note')

    expect(seen.map((s) => titles(s.events))).toEqual(
      crowd.map((_, i) => (owners.includes(i) ? [`for ${i}`] : [])),
    )
    await Promise.all(crowd.map((p, i) => p.client.removeChannel(seen[i]!.channel)))
  }, 60_000)

  it('answers subscribers sharing a check each under their own claims, filters with values included', async () => {
    await backend.sql(`
      create table public.rt_tickets (id int primary key, owner_id uuid not null, n int not null);
      alter table public.rt_tickets enable row level security;
      create policy "owners read their tickets" on public.rt_tickets for select
        using (owner_id = (select auth.uid()));
      select realtime.publish_table('public.rt_tickets');
    `)
    const people = await Promise.all(
      Array.from({ length: 6 }, (_, i) =>
        backend.createUser({ email: `ticket-${i}@example.test`, password: 'secret-123' }),
      ),
    )
    clients.push(...people.map((p) => p.client))
    const filters = ['n=eq.7', 'n=eq.7', 'n=in.(7,8)', 'n=in.(7,8)', 'n=eq.7', 'n=in.(7,8)']
    const seen = people.map((p, i) =>
      listen(p.client, `tickets:${i}`, [{ event: 'INSERT', table: 'rt_tickets', filter: filters[i] }]),
    )
    await Promise.all(seen.map((s) => s.status))
    const tickets: [number, number, number][] = [
      [1, 1, 7],
      [2, 3, 8],
      [3, 4, 7],
      [4, 0, 9],
      [5, 5, 8],
    ]
    for (const [id, owner, n] of tickets)
      await backend.sql('insert into public.rt_tickets (id, owner_id, n) values ($1, $2, $3)', [
        id,
        people[owner]!.user.id,
        n,
      ])
    const expected = [[], [1], [], [2], [3], [5]]
    await until(() => seen.every((s, i) => s.events.length >= expected[i]!.length), 'each owner’s tickets')
    // The unfiltered last insert marks the end: everyone who was to get a row has had it by now.
    await backend.sql('insert into public.rt_tickets (id, owner_id, n) values (6, $1, 7)', [
      people[0]!.user.id,
    ])
    await until(() => seen[0]!.events.length === 1, 'the closing ticket')

    expect(seen.map((s) => s.events.map((e) => (e.new as { id: number }).id))).toEqual([
      [6],
      ...expected.slice(1),
    ])
    await Promise.all(people.map((p, i) => p.client.removeChannel(seen[i]!.channel)))
  }, 60_000)

  it('still answers the others when the rule fails for one subscriber sharing their check', async () => {
    const people = await Promise.all(
      Array.from({ length: 4 }, (_, i) =>
        backend.createUser({ email: `fragile-${i}@example.test`, password: 'secret-123' }),
      ),
    )
    clients.push(...people.map((p) => p.client))
    // The rule divides by zero for the second person only.
    await backend.sql(`
      create table public.rt_fragile (id int primary key, owner_id uuid not null);
      alter table public.rt_fragile enable row level security;
      create policy "owners read, one fails" on public.rt_fragile for select using (
        owner_id = (select auth.uid())
        and 1 / (case when (select auth.uid()) = '${people[1]!.user.id}'::uuid then 0 else 1 end) = 1
      );
      select realtime.publish_table('public.rt_fragile');
    `)
    const seen = people.map((p, i) =>
      listen(p.client, `fragile:${i}`, [{ event: 'INSERT', table: 'rt_fragile' }]),
    )
    await Promise.all(seen.map((s) => s.status))
    for (const [i, p] of people.entries())
      await backend.sql('insert into public.rt_fragile (id, owner_id) values ($1, $2)', [i, p.user.id])
    await until(() => [0, 2, 3].every((i) => seen[i]!.events.length === 1), 'the readable rows')

    expect(seen.map((s) => s.events.map((e) => (e.new as { id: number }).id))).toEqual([[0], [], [2], [3]])
    await Promise.all(people.map((p, i) => p.client.removeChannel(seen[i]!.channel)))
  }, 60_000)

  it('gives callers whose claims differ only in role or in one claim their own answers, and follows a revoked right', async () => {
    await backend.sql(`
      create table public.rt_desk_notes (id int primary key, desk text not null);
      create table public.rt_desk_members (user_id uuid not null, desk text not null, primary key (user_id, desk));
      create function public.rt_my_desks() returns setof text
        language sql stable security definer set search_path = ''
        as $$ select desk from public.rt_desk_members where user_id = (select auth.uid()) $$;
      grant execute on function public.rt_my_desks() to anon, authenticated;
      grant select on public.rt_desk_notes to anon, authenticated;
      alter table public.rt_desk_notes enable row level security;
      -- For every role alike, so the role claim alone tells anon from authenticated.
      create policy "members read their desks" on public.rt_desk_notes for select
        using (desk = any (array(select public.rt_my_desks())));
      create policy "a desk claim reads its desk when signed in" on public.rt_desk_notes for select
        using (desk = (select auth.jwt() -> 'app_metadata' ->> 'desk') and (select auth.role()) = 'authenticated');
      select realtime.publish_table('public.rt_desk_notes');
    `)
    const [u1, u3] = ['0c4e7f3a-0001-4b2e-9a55-0d6f3c1b2a01', '0c4e7f3a-0003-4b2e-9a55-0d6f3c1b2a03']
    await backend.sql(`insert into public.rt_desk_members values ($1, 'red'), ($1, 'white')`, [u3])
    const token = (claims: Record<string, unknown>) =>
      new SignJWT(claims)
        .setProtectedHeader({ alg: 'HS256' })
        .setExpirationTime('1h')
        .sign(backend.ctx.keys.jwtSecret)
    const claims = [
      { sub: u1, role: 'authenticated', app_metadata: { desk: 'blue' } },
      { sub: u1, role: 'anon', app_metadata: { desk: 'blue' } },
      { sub: u1, role: 'authenticated', app_metadata: { desk: 'green' } },
      { sub: u3, role: 'authenticated', app_metadata: {} },
    ]
    const seen = await Promise.all(
      claims.map(async (c, i) => {
        const client = backend.client()
        clients.push(client)
        await client.realtime.setAuth(await token(c))
        return listen(client, `desks:${i}`, [{ event: 'INSERT', table: 'rt_desk_notes' }])
      }),
    )
    expect((await Promise.all(seen.map((s) => s.status))).map((s) => s.status)).toEqual(
      claims.map(() => 'SUBSCRIBED'),
    )
    const errors: unknown[][] = []
    const logError = console.error
    console.error = (...args: unknown[]) => errors.push(args)
    try {
      const note = (id: number, desk: string) =>
        backend.sql('insert into public.rt_desk_notes (id, desk) values ($1, $2)', [id, desk])
      await note(1, 'blue')
      await note(2, 'green')
      await note(3, 'red')
      await until(() => seen[3]!.events.length === 1, 'the red note')
      await backend.sql(`delete from public.rt_desk_members where user_id = $1 and desk = 'red'`, [u3])
      await note(4, 'red')
      await note(5, 'white')
      await note(6, 'blue')
      await until(() => seen[3]!.events.length === 2 && seen[0]!.events.length === 2, 'the last notes')
    } finally {
      console.error = logError
    }

    const ids = (s: Listening) => s.events.map((e) => (e.new as { id: number }).id)
    expect(seen.map(ids)).toEqual([[1, 6], [], [2], [3, 5]])
    // The rule calls a helper as the catalog names it, and the subscribers were checked together.
    expect(errors).toEqual([])
  }, 60_000)

  it('follows a new access token on a live connection and closes the channel on a bad one', async () => {
    const client = backend.client()
    clients.push(client)
    const sub = listen(client, 'notes:switch', [{ event: 'INSERT' }])
    expect((await sub.status).status).toBe('SUBSCRIBED')
    await insert(bob.user.id, 'before')
    // The client settles its own token after joining; switching before that would race with it.
    await until(() => client.realtime.accessTokenValue === backend.publishableKey, 'the first token')

    const { data } = await ada.client.auth.getSession()
    await client.realtime.setAuth(data.session!.access_token)
    // The server answers a socket's messages in order: once a heartbeat comes back, the token is in use.
    const beat = new Promise<void>((resolve) => client.realtime.onHeartbeat((s) => s === 'ok' && resolve()))
    await client.realtime.sendHeartbeat()
    await beat
    await insert(ada.user.id, 'after')
    await until(() => sub.events.length === 1, 'the change after the new token')
    expect(titles(sub.events)).toEqual(['after'])

    const closed = new Promise<void>((resolve) =>
      sub.channel.on('system', {}, (p: { status?: string }) => p.status === 'error' && resolve()),
    )
    await client.realtime.setAuth('not-a-token')
    await closed
    await until(() => sub.channel.state === 'closed', 'the channel to close')
  })

  it('refuses a join with an expired token', async () => {
    const expired = await new SignJWT({ role: 'authenticated', sub: ada.user.id })
      .setProtectedHeader({ alg: 'HS256' })
      .setExpirationTime(Math.floor(Date.now() / 1000) - 60)
      .sign(backend.ctx.keys.jwtSecret)
    const client = backend.client()
    clients.push(client)
    await client.realtime.setAuth(expired)
    const sub = listen(client, 'notes:expired', [{ event: '*' }])
    const { status, err } = await sub.status
    expect(status).toBe('CHANNEL_ERROR')
    expect(err?.message).toMatch(/expired/)
    await client.removeChannel(sub.channel)
  })

  it('publishes a table once however often its migration asks', async () => {
    await backend.sql(
      `select realtime.publish_table('public.rt_notes'); select realtime.publish_table('public.rt_notes')`,
    )
    const triggers = await backend.sql(
      `select tgname from pg_trigger where tgrelid = 'public.rt_notes'::regclass and not tgisinternal`,
    )
    expect(triggers).toEqual([{ tgname: 'realtime_capture' }])
  })

  it('carries many channels on one connection', async () => {
    const subs = [1, 2, 3].map((n) =>
      listen(ada.client, `notes:many-${n}`, [{ event: 'INSERT', filter: `n=eq.${n}` }]),
    )
    await Promise.all(subs.map((s) => s.status))
    for (const n of [3, 1, 2]) await insert(ada.user.id, `many ${n}`, n)
    await until(() => subs.every((s) => s.events.length === 1), 'one change per channel')
    expect(subs.map((s) => titles(s.events))).toEqual([['many 1'], ['many 2'], ['many 3']])
    await Promise.all(subs.map((s) => ada.client.removeChannel(s.channel)))
  })

  it('answers a leave and keeps the other channels of the connection', async () => {
    const left = listen(ada.client, 'notes:leave-1', [{ event: 'INSERT' }])
    const kept = listen(ada.client, 'notes:leave-2', [{ event: 'INSERT' }])
    await Promise.all([left.status, kept.status])
    expect(await ada.client.removeChannel(left.channel)).toBe('ok')
    await insert(ada.user.id, 'after leaving')
    await until(() => kept.events.length === 1, 'the change on the kept channel')
    expect(titles(kept.events)).toEqual(['after leaving'])
    expect(left.events).toEqual([])
    await ada.client.removeChannel(kept.channel)
  })

  it('joins afresh after the connection drops, without doubled deliveries', async () => {
    const client = (await backend.createUser({ email: 'cy@example.test', password: 'secret-123' })).client
    clients.push(client)
    const sub = listen(client, 'notes:reconnect', [{ event: 'INSERT' }])
    expect((await sub.status).status).toBe('SUBSCRIBED')
    const socket = (
      client.realtime as unknown as { socketAdapter: { getSocket(): { conn: WebSocket } } }
    ).socketAdapter.getSocket()
    socket.conn.close()
    await until(() => sub.channel.state !== 'joined', 'the channel to notice the drop')
    await until(() => sub.channel.state === 'joined', 'the channel to join again')
    const { data } = await client.auth.getUser()
    await insert(data.user!.id, 'after reconnect')
    await insert(data.user!.id, 'second after reconnect')
    await until(() => sub.events.length >= 2, 'the changes after the reconnect')
    expect(titles(sub.events)).toEqual(['after reconnect', 'second after reconnect'])
  })

  it('resumes after the listening database connection is dropped, missing nothing written meanwhile', async () => {
    const listeners = async () =>
      (
        await backend.sql<{ pid: number }>(
          `select pid from pg_stat_activity where datname = current_database() and query ilike 'listen%realtime_outbox%'`,
        )
      ).length
    const sub = listen(ada.client, 'notes:listener-drop', [{ event: 'INSERT' }])
    expect((await sub.status).status).toBe('SUBSCRIBED')
    await insert(ada.user.id, 'before')
    await until(() => sub.events.length === 1, 'the change before the drop')
    // Its row is held in the outbox until the listener is back, as when the drop comes before
    // delivered rows are deleted: the catch-up must not send it again.
    await backend.ctx.db.asOwner(async (c) => {
      await c.query('select id from realtime.outbox for share')
      const killed = await backend.sql<{ ok: boolean }>(
        `select pg_terminate_backend(pid) as ok from pg_stat_activity
          where datname = current_database() and query ilike 'listen%realtime_outbox%'`,
      )
      expect(killed).toEqual([{ ok: true }])
      await insert(ada.user.id, 'while away')
      await until(async () => (await listeners()) === 1, 'the listener to reconnect')
      await insert(ada.user.id, 'after return')
      await until(() => sub.events.length >= 3, 'both changes')
    })
    expect(titles(sub.events)).toEqual(['before', 'while away', 'after return'])
    await ada.client.removeChannel(sub.channel)
  })

  it('speaks the older object-frame protocol too', async () => {
    const { data } = await ada.client.auth.getSession()
    const client = backend.client({ realtime: { vsn: '1.0.0' } })
    clients.push(client)
    await client.realtime.setAuth(data.session!.access_token)
    const sub = listen(client, 'notes:v1', [{ event: 'INSERT', filter: 'n=eq.77' }])
    expect((await sub.status).status).toBe('SUBSCRIBED')
    await insert(ada.user.id, 'old protocol', 77)
    await until(() => sub.events.length === 1, 'the change over the older protocol')
    expect(titles(sub.events)).toEqual(['old protocol'])
  })

  it.each<[string, { event: '*'; table?: string; filter?: string }, RegExp]>([
    ['an unpublished table', { event: '*' as const, table: 'rt_unpublished' }, /not published/],
    ['a missing table', { event: '*' as const, table: 'rt_missing' }, /not published/],
    ['an unknown column', { event: '*' as const, filter: 'nope=eq.1' }, /Invalid filter.*nope/],
    ['a value of the wrong type', { event: '*' as const, filter: 'n=eq.many' }, /Invalid filter/],
    ['an unsupported operator', { event: '*' as const, filter: 'n=between.1' }, /Invalid filter/],
    [
      'a regular expression',
      { event: '*' as const, filter: 'title=match.(.*){1,255}(.*){1,255}[bc]' },
      /Invalid filter "title=match\.[^"]*": operator "match" is not supported/,
    ],
  ])('refuses a subscription to %s', async (_what, binding, message) => {
    const sub = listen(ada.client, `notes:bad-${String(binding.table)}-${String(binding.filter)}`, [binding])
    const { status, err } = await sub.status
    expect(status).toBe('CHANNEL_ERROR')
    expect(err?.message).toMatch(message)
    await ada.client.removeChannel(sub.channel)
  })

  it('answers heartbeats and refuses sockets without a key', async () => {
    const url = `${backend.url.replace('http', 'ws')}/realtime/v1/websocket?vsn=2.0.0`
    const ws = new WebSocket(`${url}&apikey=${backend.publishableKey}`)
    await new Promise((r) => ws.once('open', r))
    const reply = new Promise<unknown>((r) => ws.once('message', (d) => r(JSON.parse(String(d)))))
    ws.send(JSON.stringify([null, '9', 'phoenix', 'heartbeat', {}]))
    expect(await reply).toEqual([null, '9', 'phoenix', 'phx_reply', { status: 'ok', response: {} }])
    const stray = new Promise<unknown>((r) => ws.once('message', (d) => r(JSON.parse(String(d)))))
    ws.send(JSON.stringify(['1', '10', 'realtime:never-joined', 'broadcast', {}]))
    expect(await stray).toEqual([
      '1',
      '10',
      'realtime:never-joined',
      'phx_reply',
      { status: 'error', response: { reason: 'unmatched topic' } },
    ])
    ws.close()

    const refused = new WebSocket(`${url}&apikey=wrong`)
    const status = await new Promise<number | undefined>((r) =>
      refused.once('unexpected-response', (_req, res) => r(res.statusCode)),
    )
    expect(status).toBe(401)
  })
})
