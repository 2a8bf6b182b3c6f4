import type { SupabaseClient } from '@supabase/supabase-js'
import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { rawRequest, type RawAnswer } from '../../testing/raw-request'
import { seedRestFixture, type RestFixture } from './fixture'

let backend: TestBackend
let fx: RestFixture
let alice: SupabaseClient
let bob: SupabaseClient

beforeAll(async () => {
  backend = await startTestBackend()
  fx = await seedRestFixture(backend, 3)
  alice = fx.alice.client
  bob = fx.bob.client
})
afterAll(async () => backend?.stop())

async function noteCount(workspaceId: string): Promise<number> {
  const [row] = await backend.sql<{ n: string }>(
    'select count(*) as n from rest_notes where workspace_id = $1',
    [workspaceId],
  )
  return Number(row?.n)
}

describe('insert', () => {
  test('an object comes back with its defaults and embeds, read under the caller', async () => {
    const { data, error, status } = await alice
      .from('rest_notes')
      .insert({ workspace_id: fx.aliceWorkspace, title: 'inserted', tags: ['x', 'y'], meta: { a: [1, 2] } })
      .select('title, priority, tags, meta, author:rest_profiles!author_id(username)')
      .single()
    expect(error).toBeNull()
    expect(status).toBe(201)
    expect(data).toEqual({
      title: 'inserted',
      priority: 2,
      tags: ['x', 'y'],
      meta: { a: [1, 2] },
      author: { username: 'alice' },
    })
  })

  test('an array with different keys: absent ones are null, or the default with missing=default', async () => {
    const rows = [
      { workspace_id: fx.aliceWorkspace, title: 'a1', body: 'has body' },
      { workspace_id: fx.aliceWorkspace, title: 'a2', priority: 4 },
    ]
    const nulls = await alice.from('rest_notes').insert(rows).select('title, body, priority')
    expect(nulls.status).toBe(400)
    expect(nulls.error).toMatchObject({ code: '23502' })
    const defaults = await alice
      .from('rest_notes')
      .insert(rows, { defaultToNull: false })
      .select('title, body, priority')
      .order('title')
    expect(defaults.error).toBeNull()
    expect(defaults.data).toEqual([
      { title: 'a1', body: 'has body', priority: 2 },
      { title: 'a2', body: null, priority: 4 },
    ])
  })

  test('return=minimal answers 201 without a body', async () => {
    const res = await alice.from('rest_notes').insert({ workspace_id: fx.aliceWorkspace, title: 'quiet' })
    expect(res).toMatchObject({ status: 201, data: null, error: null })
  })

  test('rows the caller may write but not read: minimal succeeds, representation is refused', async () => {
    expect((await alice.from('rest_feedback').insert({ message: 'hello' })).status).toBe(201)
    const mixed = await alice
      .from('rest_feedback')
      .insert([{ message: 'm1' }, { message: 'm2', topic: 'bug' }], { defaultToNull: false })
    expect(mixed.status).toBe(201)
    const shown = await alice.from('rest_feedback').insert({ message: 'hello again' }).select()
    expect(shown.status).toBe(403)
    expect(shown.error).toMatchObject({ code: '42501' })
    expect(await backend.sql('select message, topic from rest_feedback order by id')).toEqual([
      { message: 'hello', topic: 'general' },
      { message: 'm1', topic: 'general' },
      { message: 'm2', topic: 'bug' },
    ])
  })

  test.each<[string, () => PromiseLike<{ status: number; error: unknown }>, number, string]>([
    [
      'into a workspace of another user',
      () => bob.from('rest_notes').insert({ workspace_id: fx.aliceWorkspace, title: 'intruder' }),
      403,
      '42501',
    ],
    [
      'as anon',
      () => backend.client().from('rest_notes').insert({ workspace_id: fx.aliceWorkspace, title: 'anon' }),
      401,
      '42501',
    ],
    [
      'a duplicate unique value',
      () =>
        alice.from('rest_workspaces').insert({ name: 'Again', slug: 'alpha', created_by: fx.alice.user.id }),
      409,
      '23505',
    ],
    [
      'a missing referenced row',
      () =>
        backend.serviceClient().from('rest_notes').insert({
          workspace_id: '00000000-0000-0000-0000-000000000000',
          author_id: fx.alice.user.id,
          title: 'orphan',
        }),
      409,
      '23503',
    ],
    [
      'a value of the wrong type',
      () =>
        alice.from('rest_notes').insert({ workspace_id: fx.aliceWorkspace, title: 't', priority: 'high' }),
      400,
      '22P02',
    ],
    [
      'an unknown column',
      () => alice.from('rest_notes').insert({ workspace_id: fx.aliceWorkspace, title: 't', colour: 'red' }),
      400,
      'PGRST204',
    ],
    [
      'a generated column',
      () => alice.from('rest_notes').insert({ workspace_id: fx.aliceWorkspace, title: 't', search: 'x' }),
      400,
      '428C9',
    ],
  ])('refuses %s', async (_name, run, status, code) => {
    const res = await run()
    expect(res.status).toBe(status)
    expect(res.error).toMatchObject({ code })
  })

  test.each<[string, () => PromiseLike<{ status: number; error: unknown }>]>([
    [
      'an insert',
      () =>
        alice
          .from('rest_notes')
          .insert([
            { workspace_id: fx.aliceWorkspace, title: 'r1' },
            { workspace_id: fx.aliceWorkspace, title: 'r2' },
          ])
          .select()
          .single(),
    ],
    [
      'an update',
      () =>
        alice
          .from('rest_notes')
          .update({ title: 'both' })
          .eq('workspace_id', fx.aliceWorkspace)
          .in('title', ['alpha note 1', 'alpha note 2'])
          .select()
          .single(),
    ],
  ])('single-row mode rolls back %s of two rows', async (_name, write) => {
    const before = await backend.sql('select id, title from rest_notes order by id')
    const res = await write()
    expect(res.status).toBe(406)
    expect(res.error).toMatchObject({ code: 'PGRST116', details: 'The result contains 2 rows' })
    expect(await backend.sql('select id, title from rest_notes order by id')).toEqual(before)
  })

  test('single-row mode rolls back an insert whose trigger leaves the row out, and what the trigger did', async () => {
    await backend.sql(`
      create table rest_outbox (title text not null);
      create table rest_diverted (id bigint generated always as identity primary key, title text not null);
      create function rest_divert() returns trigger language plpgsql security definer as $$
      begin
        insert into rest_outbox values (new.title);
        return null;
      end $$;
      create trigger rest_divert before insert on rest_diverted for each row execute function rest_divert();
      grant select, insert on rest_diverted to authenticated;
    `)
    const res = await alice.from('rest_diverted').insert({ title: 'diverted' }).select().single()
    expect(res.status).toBe(406)
    expect(res.error).toMatchObject({ code: 'PGRST116', details: 'The result contains 0 rows' })
    expect(await backend.sql('select title from rest_outbox')).toEqual([])
  })

  test('refused writes that answer their rows keep nothing and leave every connection usable', async () => {
    const before = await noteCount(fx.aliceWorkspace)
    // More refusals than the pool has connections: each must have ended its transaction.
    for (let i = 0; i < 12; i++) {
      const intruder = bob
        .from('rest_notes')
        .insert({ workspace_id: fx.aliceWorkspace, title: `intruder ${i}` })
      const res = await (i % 2 === 0 ? intruder.select() : intruder.select().single())
      expect(res.status).toBe(403)
      expect(res.error).toMatchObject({ code: '42501' })
    }
    expect(await noteCount(fx.aliceWorkspace)).toBe(before)
    const kept = await alice
      .from('rest_notes')
      .insert({ workspace_id: fx.aliceWorkspace, title: 'after the refusals' })
      .select('title')
      .single()
    expect(kept).toMatchObject({ status: 201, data: { title: 'after the refusals' } })
    expect(await noteCount(fx.aliceWorkspace)).toBe(before + 1)
  })

  test('Prefer: tx=rollback answers the row but keeps nothing', async () => {
    const before = await noteCount(fx.aliceWorkspace)
    const res = await alice
      .from('rest_notes')
      .insert({ workspace_id: fx.aliceWorkspace, title: 'dry run' })
      .select('title')
      .rollback()
    expect(res.data).toEqual([{ title: 'dry run' }])
    expect(await noteCount(fx.aliceWorkspace)).toBe(before)
  })
})

describe('request body limit', () => {
  const LIMIT = 1024 * 1024
  const note = (bodyLength: number) =>
    JSON.stringify({ workspace_id: fx.aliceWorkspace, title: 'large', body: 'x'.repeat(bodyLength) })

  async function post(body: string, streamed: boolean): Promise<RawAnswer> {
    const { data } = await alice.auth.getSession()
    const bytes = new TextEncoder().encode(body)
    const chunks = function* () {
      for (let at = 0; at < bytes.length; at += 64 * 1024) yield bytes.subarray(at, at + 64 * 1024)
    }
    return rawRequest(`${backend.url}/rest/v1/rest_notes`, {
      method: 'POST',
      headers: {
        apikey: backend.publishableKey,
        authorization: `Bearer ${data.session!.access_token}`,
        'content-type': 'application/json',
      },
      // Chunks declare no length: the limit must hold while the body is read.
      body: streamed ? chunks() : bytes,
    })
  }

  test.each([
    ['declared', false],
    ['streamed', true],
  ])('a %s body over the limit is refused with 413 and nothing is written', async (_how, streamed) => {
    const before = await noteCount(fx.aliceWorkspace)
    const res = await post(note(LIMIT), streamed)
    expect(res.status).toBe(413)
    expect(JSON.parse(res.text)).toMatchObject({
      code: 'request_too_large',
      message: 'The request body is larger than the limit of 1048576 bytes',
    })
    expect(await noteCount(fx.aliceWorkspace)).toBe(before)
  })

  test('a body just under the limit is written', async () => {
    const body = note(LIMIT - 200)
    expect(new TextEncoder().encode(body).length).toBeLessThan(LIMIT)
    const res = await post(body, true)
    expect(res.status).toBe(201)
  })
})

describe('upsert', () => {
  test('merge-duplicates on a named conflict column updates the existing row', async () => {
    const { data, error } = await alice
      .from('rest_workspaces')
      .upsert({ name: 'Alpha renamed', slug: 'alpha', created_by: fx.alice.user.id }, { onConflict: 'slug' })
      .select('name, slug')
    expect(error).toBeNull()
    expect(data).toEqual([{ name: 'Alpha renamed', slug: 'alpha' }])
    const [row] = await backend.sql<{ n: string }>(
      `select count(*) as n from rest_workspaces where slug = 'alpha'`,
    )
    expect(Number(row?.n)).toBe(1)
  })

  test('ignore-duplicates leaves the stored row and answers only new ones', async () => {
    const { data } = await alice
      .from('rest_workspaces')
      .upsert(
        [
          { name: 'Ignored', slug: 'alpha', created_by: fx.alice.user.id },
          { name: 'Gamma', slug: 'gamma', created_by: fx.alice.user.id },
        ],
        { onConflict: 'slug', ignoreDuplicates: true },
      )
      .select('slug')
    expect(data).toEqual([{ slug: 'gamma' }])
    const [row] = await backend.sql<{ name: string }>(`select name from rest_workspaces where slug = 'alpha'`)
    expect(row?.name).toBe('Alpha renamed')
  })

  test('by primary key when no conflict column is named', async () => {
    const [note] = await backend.sql<{ id: string }>(`select id from rest_notes where title = 'alpha note 1'`)
    const { data } = await alice
      .from('rest_notes')
      .upsert({ id: Number(note?.id), workspace_id: fx.aliceWorkspace, title: 'alpha note 1 (edited)' })
      .select('title')
    expect(data).toEqual([{ title: 'alpha note 1 (edited)' }])
  })

  test('an upsert over a row the caller may not change is refused', async () => {
    const res = await bob
      .from('rest_workspaces')
      .upsert({ name: 'Taken', slug: 'alpha', created_by: fx.bob.user.id }, { onConflict: 'slug' })
    expect(res.status).toBe(403)
    expect(res.error).toMatchObject({ code: '42501' })
  })
})

describe('update and delete', () => {
  test('an update answers the changed rows; rows of another user stay untouched', async () => {
    const mine = await alice
      .from('rest_notes')
      .update({ done: true, meta: { edited: true } })
      .eq('title', 'alpha note 2')
      .select('title, done, meta')
    expect(mine.data).toEqual([{ title: 'alpha note 2', done: true, meta: { edited: true } }])
    const theirs = await alice
      .from('rest_notes')
      .update({ title: 'hijacked' })
      .eq('workspace_id', fx.bobWorkspace)
      .select()
    expect(theirs).toMatchObject({ status: 200, data: [] })
    const [row] = await backend.sql<{ n: string }>(
      `select count(*) as n from rest_notes where title = 'hijacked'`,
    )
    expect(Number(row?.n)).toBe(0)
    const minimal = await alice.from('rest_notes').update({ priority: 1 }).eq('title', 'alpha note 2')
    expect(minimal).toMatchObject({ status: 204, data: null, error: null })
  })

  test('counts of changed rows', async () => {
    const res = await alice
      .from('rest_notes')
      .update({ body: 'counted' }, { count: 'exact' })
      .eq('workspace_id', fx.aliceWorkspace)
    expect(res.count).toBe(await noteCount(fx.aliceWorkspace))
  })

  test('delete answers the removed rows, refuses nothing it cannot see, and needs a filter', async () => {
    const theirs = await alice.from('rest_notes').delete().eq('title', 'beta note 1').select()
    expect(theirs.data).toEqual([])
    expect((await backend.sql(`select 1 from rest_notes where title = 'beta note 1'`)).length).toBe(1)
    const mine = await alice.from('rest_notes').delete().eq('title', 'alpha note 3').select('title')
    expect(mine.data).toEqual([{ title: 'alpha note 3' }])
    const all = await alice.from('rest_notes').delete().neq('id', -1)
    expect(all.status).toBe(204)
  })

  test.each<[string, () => PromiseLike<{ status: number; error: unknown }>]>([
    ['update', () => alice.from('rest_canary').update({ id: 2 })],
    ['delete', () => backend.serviceClient().from('rest_canary').delete()],
  ])('%s without a filter is refused', async (_name, run) => {
    const res = await run()
    expect(res.status).toBe(400)
    expect(res.error).toMatchObject({ code: '21000' })
    expect(await backend.sql('select id from rest_canary')).toEqual([{ id: 1 }])
  })
})

describe('limited changes', () => {
  test('an ordered limit changes only that page of the matching rows', async () => {
    await backend.sql(
      `insert into rest_notes (workspace_id, author_id, title, priority) select $1, $2, 'page ' || i, i from generate_series(1, 5) i`,
      [fx.aliceWorkspace, fx.alice.user.id],
    )
    const res = await fetch(
      `${backend.url}/rest/v1/rest_notes?title=like.page*&order=priority.desc&limit=2&select=title`,
      {
        method: 'PATCH',
        headers: {
          apikey: backend.publishableKey,
          authorization: `Bearer ${(await alice.auth.getSession()).data.session?.access_token}`,
          'content-type': 'application/json',
          prefer: 'return=representation',
        },
        body: JSON.stringify({ body: 'top two' }),
      },
    )
    expect(res.status).toBe(200)
    expect(await res.json()).toEqual(expect.arrayContaining([{ title: 'page 5' }, { title: 'page 4' }]))
    const rows = await backend.sql<{ title: string }>(
      `select title from rest_notes where body = 'top two' order by title`,
    )
    expect(rows.map((r) => r.title)).toEqual(['page 4', 'page 5'])
    const removed = await alice
      .from('rest_notes')
      .delete()
      .like('title', 'page*')
      .order('priority')
      .limit(1)
      .select('title')
    expect(removed.data).toEqual([{ title: 'page 1' }])
  })
})
