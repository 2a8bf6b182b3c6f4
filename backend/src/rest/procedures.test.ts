import type { SupabaseClient } from '@supabase/supabase-js'
import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { seedRestFixture, type RestFixture } from './fixture'

let backend: TestBackend
let fx: RestFixture
let alice: SupabaseClient

beforeAll(async () => {
  backend = await startTestBackend()
  fx = await seedRestFixture(backend, 3)
  alice = fx.alice.client
})
afterAll(async () => backend?.stop())

describe('results', () => {
  test('a scalar, by POST and by GET', async () => {
    expect(await alice.rpc('rest_add', { a: 2, b: 3 })).toMatchObject({ status: 200, data: 5 })
    expect(await alice.rpc('rest_add', { a: 2, b: 40 }, { get: true })).toMatchObject({
      status: 200,
      data: 42,
    })
  })

  test('array arguments from a JSON body and from a GET query, defaults when left out', async () => {
    const titles = ['alpha note 1', 'alpha note 2', 'beta note 1']
    expect((await alice.rpc('rest_count_titles', { p_titles: titles })).data).toBe(2)
    expect((await alice.rpc('rest_count_titles', { p_titles: titles }, { get: true })).data).toBe(2)
    expect(
      (await alice.rpc('rest_count_titles', { p_titles: titles, p_min_priority: 3 }, { get: true })).data,
    ).toBe(1)
  })

  test('a set of table rows under the caller, with filters, order, embeds and a count', async () => {
    const { data, count } = await alice
      .rpc('rest_my_notes', {}, { count: 'exact' })
      .select('title, author:rest_profiles!author_id(username)')
      .eq('done', false)
      .order('title', { ascending: false })
    expect(count).toBe(2)
    expect(data).toEqual([
      { title: 'alpha note 2', author: { username: 'alice' } },
      { title: 'alpha note 1', author: { username: 'alice' } },
    ])
    const done = await alice.rpc('rest_my_notes', { p_done: true }).select('title')
    expect(done.data).toEqual([{ title: 'alpha note 3' }])
  })

  test('a table-shaped result read as one row', async () => {
    const { data } = await alice.rpc('rest_workspace_summary', { p_workspace_id: fx.aliceWorkspace }).single()
    expect(data).toEqual({ note_count: 3, last_title: 'alpha note 3' })
    const hidden = await alice.rpc('rest_workspace_summary', { p_workspace_id: fx.bobWorkspace }).single()
    expect(hidden.data).toEqual({ note_count: 0, last_title: null })
  })

  test('a set of scalars, and a whole JSON body for one unnamed parameter', async () => {
    expect((await alice.rpc('rest_tags')).data).toEqual(['all', 't0', 't1', 't2'])
    expect((await alice.rpc('rest_echo', { any: ['shape'], n: 1 })).data).toEqual({ any: ['shape'], n: 1 })
  })

  test('void answers 204 and its change is kept; row rules still apply inside', async () => {
    const [mine] = await backend.sql<{ id: string }>(`select id from rest_notes where title = 'alpha note 1'`)
    const [theirs] = await backend.sql<{ id: string }>(
      `select id from rest_notes where title = 'beta note 1'`,
    )
    expect(await alice.rpc('rest_mark_done', { p_id: Number(mine?.id) })).toMatchObject({
      status: 204,
      data: null,
      error: null,
    })
    await alice.rpc('rest_mark_done', { p_id: Number(theirs?.id) })
    const rows = await backend.sql<{ title: string; done: boolean }>(
      `select title, done from rest_notes where id in ($1, $2) order by id`,
      [mine?.id, theirs?.id],
    )
    expect(rows).toEqual([
      { title: 'alpha note 1', done: true },
      { title: 'beta note 1', done: false },
    ])
  })
})

describe('errors', () => {
  test.each<[string, () => PromiseLike<{ status: number; error: unknown }>, number, Record<string, unknown>]>(
    [
      [
        'an unknown procedure',
        () => alice.rpc('rest_nope', { a: 1 }),
        404,
        { code: 'PGRST202', message: 'Could not find the function public.rest_nope(a) in the schema cache' },
      ],
      [
        'unknown argument names',
        () => alice.rpc('rest_add', { x: 1, y: 2 }),
        404,
        {
          code: 'PGRST202',
          message: 'Could not find the function public.rest_add(x, y) in the schema cache',
          details:
            'Searched for the function public.rest_add with parameters x, y or with a single unnamed json/jsonb parameter, but no matches were found in the schema cache.',
          hint: 'Perhaps you meant to call the function public.rest_add(a, b)',
        },
      ],
      ['a missing required argument', () => alice.rpc('rest_add', { a: 1 }), 404, { code: 'PGRST202' }],
      [
        'an argument of the wrong type',
        () => alice.rpc('rest_add', { a: 'one', b: 2 }),
        400,
        { code: '22P02' },
      ],
      [
        'a raised exception',
        () => alice.rpc('rest_fail', { p_message: 'nope, not today' }),
        400,
        { code: 'P0001', message: 'nope, not today', hint: 'check the input' },
      ],
      [
        'a write through GET',
        () => alice.rpc('rest_mark_done', { p_id: 1 }, { get: true }),
        405,
        { code: '25006' },
      ],
    ],
  )('%s', async (_name, run, status, error) => {
    const res = await run()
    expect(res.status).toBe(status)
    expect(res.error).toMatchObject(error)
  })
})
