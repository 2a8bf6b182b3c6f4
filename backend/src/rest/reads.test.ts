import type { SupabaseClient } from '@supabase/supabase-js'
import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { seedRestFixture, type RestFixture } from './fixture'

let backend: TestBackend
let fx: RestFixture
let alice: SupabaseClient

beforeAll(async () => {
  backend = await startTestBackend()
  fx = await seedRestFixture(backend, 6)
  alice = fx.alice.client
  await backend.sql(
    `insert into rest_note_settings (note_id, color) select id, 'red' from rest_notes where title = 'alpha note 1'`,
  )
})
afterAll(async () => backend?.stop())

async function accessToken(client: SupabaseClient): Promise<string> {
  const { data } = await client.auth.getSession()
  if (!data.session) throw new Error('client is signed out')
  return data.session.access_token
}

/** A raw request with Alice's token, for headers the client library does not expose. */
async function raw(path: string, headers: Record<string, string> = {}): Promise<Response> {
  return fetch(`${backend.url}/rest/v1/${path}`, {
    headers: {
      apikey: backend.publishableKey,
      authorization: `Bearer ${await accessToken(alice)}`,
      ...headers,
    },
  })
}

/** The `meta.n` numbers (1..6 within a workspace) of the notes a query answers, in id order. */
type NoteQuery = ReturnType<ReturnType<SupabaseClient['from']>['select']>
async function numbers(build: (q: NoteQuery) => NoteQuery): Promise<number[]> {
  const { data, error } = await build(alice.from('rest_notes').select('n:meta->n')).order('id')
  expect(error).toBeNull()
  return (data as { n: number }[]).map((row) => row.n)
}

describe('row rules', () => {
  test('each user reads only the rows of their own workspace; anon reads none', async () => {
    const read = async (client: SupabaseClient) =>
      (await client.from('rest_notes').select('title').order('id')).data?.map((r) => r.title as string)
    expect(await read(alice)).toEqual([
      'alpha note 1',
      'alpha note 2',
      'alpha note 3',
      'alpha note 4',
      'alpha note 5',
      'alpha note 6',
    ])
    expect((await read(fx.bob.client))?.every((t) => t.startsWith('beta'))).toBe(true)
    expect(await read(backend.client())).toEqual([])
    expect(await read(backend.serviceClient())).toHaveLength(12)
  })
})

describe('filters', () => {
  // Notes n = 1..6: priority n % 4 + 1, tags [t(n % 3), all], done when n % 3 = 0, editor only on even n.
  test.each<[string, (q: NoteQuery) => NoteQuery, number[]]>([
    ['eq', (q) => q.eq('priority', 2), [1, 5]],
    ['neq', (q) => q.neq('priority', 2), [2, 3, 4, 6]],
    ['gt', (q) => q.gt('priority', 3), [3]],
    ['gte', (q) => q.gte('priority', 3), [2, 3, 6]],
    ['lt', (q) => q.lt('priority', 2), [4]],
    ['lte', (q) => q.lte('priority', 2), [1, 4, 5]],
    ['like with * wildcards', (q) => q.like('title', '*note 1'), [1]],
    ['ilike', (q) => q.ilike('title', 'ALPHA NOTE 2'), [2]],
    ['match', (q) => q.match({ priority: 2, done: false }), [1, 5]],
    ['regex', (q) => q.regexMatch('title', 'note [12]$'), [1, 2]],
    ['case-insensitive regex', (q) => q.regexIMatch('title', 'NOTE [34]$'), [3, 4]],
    ['is null', (q) => q.is('editor_id', null), [1, 3, 5]],
    ['not is null', (q) => q.not('editor_id', 'is', null), [2, 4, 6]],
    ['is true', (q) => q.is('done', true), [3, 6]],
    ['in', (q) => q.in('priority', [1, 4]), [3, 4]],
    ['not in', (q) => q.not('priority', 'in', '(1,4)'), [1, 2, 5, 6]],
    ['in with a quoted value', (q) => q.in('title', ['alpha note 1', 'x,y']), [1]],
    ['contains', (q) => q.contains('tags', ['t1']), [1, 4]],
    ['contained by', (q) => q.containedBy('tags', ['t0', 't1', 'all']), [1, 3, 4, 6]],
    ['overlaps', (q) => q.overlaps('tags', ['t2', 'nope']), [2, 5]],
    ['jsonb contains', (q) => q.contains('meta', { kind: 'even' }), [2, 4, 6]],
    ['full text search', (q) => q.textSearch('search', 'apples'), [1, 2, 3, 4, 5, 6]],
    [
      'web search with a configuration',
      (q) => q.textSearch('search', 'note -apples', { type: 'websearch', config: 'english' }),
      [],
    ],
    ['JSON path as text', (q) => q.eq('meta->>kind', 'odd'), [1, 3, 5]],
    ['JSON path as JSON', (q) => q.gt('meta->n', 4), [5, 6]],
    ['like any of', (q) => q.likeAnyOf('title', ['*1', '*2']), [1, 2]],
    ['or', (q) => q.or('priority.eq.4,done.is.true'), [3, 6]],
    ['nested and inside or', (q) => q.or('and(priority.eq.2,editor_id.is.null),meta->>n.eq.6'), [1, 5, 6]],
    ['several filters are ANDed', (q) => q.gte('priority', 2).eq('done', false), [1, 2, 5]],
  ])('%s', async (_name, build, expected) => {
    expect(await numbers(build)).toEqual(expected)
  })

  test('not.or from the query string', async () => {
    const res = await raw('rest_notes?select=n:meta->n&not.or=(priority.eq.2,priority.eq.3)&order=id')
    expect(await res.json()).toEqual([{ n: 3 }, { n: 4 }])
  })
})

describe('embeds', () => {
  test('many-to-one by column hint with alias, nullable as null, nested both directions', async () => {
    const { data, error } = await alice
      .from('rest_notes')
      .select(
        'id, author:rest_profiles!author_id(username), editor:rest_profiles!rest_notes_editor_id_fkey(username), rest_workspaces(name, rest_members(role, rest_profiles(full_name)))',
      )
      .order('id')
      .limit(2)
    expect(error).toBeNull()
    expect(data?.map(({ id: _id, ...rest }) => rest)).toEqual([
      {
        author: { username: 'alice' },
        editor: null,
        rest_workspaces: {
          name: 'Alpha',
          rest_members: [{ role: 'owner', rest_profiles: { full_name: 'Alice Doe' } }],
        },
      },
      {
        author: { username: 'alice' },
        editor: { username: 'alice' },
        rest_workspaces: {
          name: 'Alpha',
          rest_members: [{ role: 'owner', rest_profiles: { full_name: 'Alice Doe' } }],
        },
      },
    ])
  })

  test('one-to-many as arrays with their own order, limit and filters', async () => {
    const { data } = await alice
      .from('rest_workspaces')
      .select('slug, rest_notes(title)')
      .order('title', { referencedTable: 'rest_notes', ascending: false })
      .limit(2, { referencedTable: 'rest_notes' })
      .eq('rest_notes.done', false)
    expect(data).toEqual([
      { slug: 'alpha', rest_notes: [{ title: 'alpha note 5' }, { title: 'alpha note 4' }] },
    ])
  })

  test('one-to-one as an object, many-to-many through the junction, counts, spreads', async () => {
    const { data } = await alice
      .from('rest_notes')
      .select('title, rest_note_settings(color), ...rest_workspaces(workspace:name)')
      .in('meta->>n', ['1', '2'])
      .order('id')
    expect(data).toEqual([
      { title: 'alpha note 1', rest_note_settings: { color: 'red' }, workspace: 'Alpha' },
      { title: 'alpha note 2', rest_note_settings: null, workspace: 'Alpha' },
    ])
    const { data: ws } = await alice
      .from('rest_workspaces')
      .select('slug, people:rest_profiles!rest_members(username), rest_notes(count)')
    expect(ws).toEqual([{ slug: 'alpha', people: [{ username: 'alice' }], rest_notes: [{ count: 6 }] }])
  })

  test('!inner filters parents by the embed; a single read of a workspace one is not a member of is PGRST116', async () => {
    const bySlug = (slug: string, userId: string) =>
      alice
        .from('rest_workspaces')
        .select('*, rest_members!inner(role)')
        .eq('slug', slug)
        .eq('rest_members.user_id', userId)
        .single()
    const mine = await bySlug('alpha', fx.alice.user.id)
    expect(mine.data).toMatchObject({ slug: 'alpha', rest_members: [{ role: 'owner' }] })
    const other = await backend
      .serviceClient()
      .from('rest_workspaces')
      .select('*, rest_members!inner(role)')
      .eq('slug', 'alpha')
      .eq('rest_members.user_id', fx.bob.user.id)
      .single()
    expect(other.status).toBe(406)
    expect(other.error).toMatchObject({ code: 'PGRST116', details: 'The result contains 0 rows' })
    // Without !inner the parent stays and only the embedded rows are filtered.
    const left = await backend
      .serviceClient()
      .from('rest_workspaces')
      .select('slug, rest_members(role)')
      .eq('slug', 'alpha')
      .eq('rest_members.user_id', fx.bob.user.id)
    expect(left.data).toEqual([{ slug: 'alpha', rest_members: [] }])
  })

  test('an inner spread keeps only parents whose related row exists', async () => {
    const { data } = await alice.from('rest_notes').select('title, ...rest_note_settings!inner(color)')
    expect(data).toEqual([{ title: 'alpha note 1', color: 'red' }])
  })

  test('filtering parents on whether a to-one embed found a row', async () => {
    const res = await raw('rest_notes?select=n:meta->n,rest_note_settings()&rest_note_settings=not.is.null')
    expect(await res.json()).toEqual([{ n: 1 }])
  })

  test('ordering by a column of a to-one embed', async () => {
    const { data } = await backend
      .serviceClient()
      .from('rest_notes')
      .select('title, rest_workspaces(name)')
      .order('rest_workspaces(name)', { ascending: false })
      .order('id')
      .limit(1)
    expect(data).toEqual([{ title: 'beta note 1', rest_workspaces: { name: 'Beta' } }])
  })

  test.each<[string, string, string, number, string, Record<string, unknown>]>([
    [
      'two keys to the same table',
      'rest_notes',
      'id, rest_profiles(*)',
      300,
      'PGRST201',
      {
        message:
          "Could not embed because more than one relationship was found for 'rest_notes' and 'rest_profiles'",
        hint: "Try changing 'rest_profiles' to one of the following: 'rest_profiles!rest_notes_author_id_fkey', 'rest_profiles!rest_notes_editor_id_fkey'. Find the desired relationship in the 'details' key.",
        details: [
          {
            cardinality: 'many-to-one',
            embedding: 'rest_notes with rest_profiles',
            relationship: 'rest_notes_author_id_fkey using rest_notes(author_id) and rest_profiles(id)',
          },
          {
            cardinality: 'many-to-one',
            embedding: 'rest_notes with rest_profiles',
            relationship: 'rest_notes_editor_id_fkey using rest_notes(editor_id) and rest_profiles(id)',
          },
        ],
      },
    ],
    [
      'a direct key and a junction',
      'rest_workspaces',
      'id, rest_profiles(*)',
      300,
      'PGRST201',
      {
        details: [
          {
            cardinality: 'many-to-one',
            embedding: 'rest_workspaces with rest_profiles',
            relationship:
              'rest_workspaces_created_by_fkey using rest_workspaces(created_by) and rest_profiles(id)',
          },
          {
            cardinality: 'many-to-many',
            embedding: 'rest_workspaces with rest_profiles',
            relationship:
              'rest_members using rest_members_workspace_id_fkey(workspace_id) and rest_members_user_id_fkey(user_id)',
          },
        ],
      },
    ],
    [
      'no relationship',
      'rest_notes',
      'id, rest_canary(*)',
      400,
      'PGRST200',
      {
        message: "Could not find a relationship between 'rest_notes' and 'rest_canary' in the schema cache",
        details:
          "Searched for a foreign key relationship between 'rest_notes' and 'rest_canary' in the schema 'public', but no matches were found.",
      },
    ],
  ])('%s', async (_name, table, select, status, code, body) => {
    const res = await alice.from(table).select(select)
    expect(res.status).toBe(status)
    expect(res.error).toMatchObject({ code, ...body })
  })

  test('filters on an embed that is not selected are refused', async () => {
    const res = await alice.from('rest_notes').select('id').eq('rest_workspaces.name', 'Alpha')
    expect(res.status).toBe(400)
    expect(res.error).toMatchObject({
      code: 'PGRST108',
      message: "'rest_workspaces' is not an embedded resource in this request",
    })
  })
})

describe('counts, ranges and single rows', () => {
  test('exact count with a page, HEAD count only, and 416 past the end', async () => {
    const page = await alice.from('rest_notes').select('id', { count: 'exact' }).order('id').range(1, 2)
    expect(page).toMatchObject({ status: 206, count: 6 })
    expect(page.data).toHaveLength(2)
    const head = await alice.from('rest_notes').select('*', { count: 'exact', head: true }).eq('done', true)
    expect(head).toMatchObject({ status: 200, count: 2, data: null, error: null })
    const past = await alice.from('rest_notes').select('id', { count: 'exact' }).range(10, 12)
    expect(past.status).toBe(416)
    expect(past.error).toMatchObject({
      code: 'PGRST103',
      details: 'An offset of 10 was requested, but there are only 6 rows.',
    })
    const all = await alice.from('rest_notes').select('id', { count: 'exact' })
    expect(all).toMatchObject({ status: 200, count: 6 })
  })

  test('Content-Range of pages, and the Range header', async () => {
    const ranged = await raw('rest_notes?select=id&order=id', { range: '2-3' })
    expect(ranged.headers.get('content-range')).toBe('2-3/*')
    expect(await ranged.json()).toHaveLength(2)
    const counted = await raw('rest_notes?select=id&limit=2', { prefer: 'count=exact' })
    expect(counted.headers.get('content-range')).toBe('0-1/6')
    const empty = await raw('rest_notes?select=id&id=eq.0', { prefer: 'count=exact' })
    expect(empty.headers.get('content-range')).toBe('*/0')
    const head = await fetch(`${backend.url}/rest/v1/rest_notes?select=id`, {
      method: 'HEAD',
      headers: {
        apikey: backend.publishableKey,
        authorization: `Bearer ${await accessToken(alice)}`,
        prefer: 'count=exact',
      },
    })
    expect(head.headers.get('content-range')).toBe('0-5/6')
    expect(await head.text()).toBe('')
  })

  test.each<
    [
      string,
      (q: NoteQuery) => PromiseLike<{ status: number; data: unknown; error: unknown }>,
      number,
      unknown,
    ]
  >([
    ['one row', (q) => q.eq('meta->>n', '1').single(), 200, { n: 1 }],
    ['no row', (q) => q.eq('meta->>n', '0').single(), 406, null],
    ['many rows', (q) => q.single(), 406, null],
    ['maybe: no row', (q) => q.eq('meta->>n', '0').maybeSingle(), 200, null],
  ])('single-row mode: %s', async (_name, build, status, data) => {
    const res = await build(alice.from('rest_notes').select('n:meta->n'))
    expect(res.status).toBe(status)
    expect(res.data).toEqual(data)
    if (status === 406)
      expect(res.error).toMatchObject({
        code: 'PGRST116',
        message: 'Cannot coerce the result to a single JSON object',
      })
  })

  test('the same query asks for what its method and headers say, however often it comes', async () => {
    const path = 'rest_notes?select=id&order=id'
    const rows = async (res: Response) => ((await res.json()) as unknown[]).length
    const variants: [string, RequestInit, (res: Response) => Promise<unknown>][] = [
      ['plain', {}, rows],
      ['a range', { headers: { range: '0-1' } }, rows],
      ['another range', { headers: { range: '1-3' } }, rows],
      ['a count', { headers: { prefer: 'count=exact' } }, async (res) => res.headers.get('content-range')],
      ['one object', { headers: { accept: 'application/vnd.pgrst.object+json' } }, async (res) => res.status],
      ['HEAD', { method: 'HEAD' }, async (res) => `${res.status} ${await res.text()}`],
    ]
    const answers = async () => {
      const out: Record<string, unknown> = {}
      for (const [name, init, read] of variants) {
        const headers = { ...(init.headers as Record<string, string> | undefined) }
        const res = await fetch(`${backend.url}/rest/v1/${path}`, {
          ...init,
          headers: {
            apikey: backend.publishableKey,
            authorization: `Bearer ${await accessToken(alice)}`,
            ...headers,
          },
        })
        out[name] = await read(res)
      }
      return out
    }
    const expected = {
      plain: 6,
      'a range': 2,
      'another range': 3,
      'a count': '0-5/6',
      'one object': 406,
      HEAD: '200 ',
    }
    expect(await answers()).toEqual(expected)
    expect(await answers()).toEqual(expected)
  })

  test('a read answers at most 1000 rows; the count still covers all', async () => {
    await backend.sql(
      `create table rest_many (id int primary key); grant select on rest_many to anon; insert into rest_many select generate_series(1, 1005)`,
    )
    const all = await backend.client().from('rest_many').select('id', { count: 'exact' })
    expect(all).toMatchObject({ status: 206, count: 1005 })
    expect(all.data).toHaveLength(1000)
    const rest = await backend.client().from('rest_many').select('id').range(1000, 2000)
    expect(rest.data).toHaveLength(5)
  })

  test('casts and JSON paths shape the answer', async () => {
    const { data } = await alice
      .from('rest_notes')
      .select('id::text, kind:meta->>kind, p:priority::float8')
      .eq('meta->>n', '2')
      .single()
    expect(data).toEqual({ id: expect.any(String), kind: 'even', p: 3 })
  })
})

describe('errors', () => {
  test.each<[string, () => PromiseLike<{ status: number; error: unknown }>, number, Record<string, unknown>]>(
    [
      [
        'unknown table',
        () => alice.from('rest_nope').select('*'),
        404,
        { code: 'PGRST205', message: "Could not find the table 'public.rest_nope' in the schema cache" },
      ],
      [
        'unknown column',
        () => alice.from('rest_notes').select('nope'),
        400,
        { code: '42703', message: 'column rest_notes.nope does not exist' },
      ],
      [
        'unknown filter column',
        () => alice.from('rest_notes').select('id').eq('nope', 1),
        400,
        { code: '42703' },
      ],
      [
        'malformed value for the type',
        () => alice.from('rest_notes').select('id').eq('workspace_id', 'not-a-uuid'),
        400,
        { code: '22P02' },
      ],
      ['malformed select', () => alice.from('rest_notes').select('id,(x'), 400, { code: 'PGRST100' }],
      [
        'malformed filter',
        () => alice.from('rest_notes').select('id').filter('id', 'between', '1'),
        400,
        { code: 'PGRST100' },
      ],
      [
        'malformed order',
        () => alice.from('rest_notes').select('id').order('id;drop'),
        400,
        { code: 'PGRST100' },
      ],
      ['another schema', () => alice.schema('auth').from('users').select('*'), 406, { code: 'PGRST106' }],
      [
        'a cast to an unknown type',
        () => alice.from('rest_notes').select('id::regclass'),
        400,
        { code: 'PGRST100' },
      ],
    ],
  )('%s', async (_name, run, status, error) => {
    const res = await run()
    expect(res.status).toBe(status)
    expect(res.error).toMatchObject(error)
  })

  test('requests without the publishable key are refused', async () => {
    const res = await fetch(`${backend.url}/rest/v1/rest_notes?select=id`)
    expect(res.status).toBe(401)
  })

  test('a table created after start is found without a restart', async () => {
    await backend.sql(
      `create table rest_late (id int primary key); grant select on rest_late to anon; insert into rest_late values (7)`,
    )
    const { data, error } = await backend.client().from('rest_late').select('id')
    expect(error).toBeNull()
    expect(data).toEqual([{ id: 7 }])
  })
})
