import { afterAll, beforeAll, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { seedRestFixture, type RestFixture } from './fixture'

// Random and mangled requests must answer 4xx (or 2xx), never 5xx, never leak SQL and never run
// what they smuggle in. A fixed seed keeps failures reproducible; REST_FUZZ_SEED picks another.
const SEED = Number(process.env.REST_FUZZ_SEED ?? 20261216)
const ROUNDS = 1500

let backend: TestBackend
let fx: RestFixture
let token: string

beforeAll(async () => {
  backend = await startTestBackend()
  fx = await seedRestFixture(backend, 4)
  token = (await fx.alice.client.auth.getSession()).data.session?.access_token ?? ''
})
afterAll(async () => backend?.stop())

function mulberry32(seed: number): () => number {
  let a = seed >>> 0
  return () => {
    a = (a + 0x6d2b79f5) >>> 0
    let t = a
    t = Math.imul(t ^ (t >>> 15), t | 1)
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61)
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296
  }
}

const INJECTIONS = [
  'drop table rest_canary',
  "'); drop table rest_canary; --",
  '"); drop table rest_canary; --',
  '1;delete from rest_canary',
  'id) union select 1 --',
  'pg_sleep(5)',
  "'||(select pg_sleep(5))||'",
  '$1',
  '\u0000',
  '%00',
]
const TOKENS = [
  'id',
  'title',
  'meta',
  'tags',
  'priority',
  'done',
  'editor_id',
  'search',
  'rest_profiles',
  'rest_workspaces',
  'rest_members',
  'rest_note_settings',
  'author_id',
  'rest_notes_author_id_fkey',
  'count',
  '*',
  ',',
  ',',
  '(',
  ')',
  '(',
  ')',
  '.',
  '.',
  ':',
  '::',
  '!',
  'inner',
  'left',
  '->',
  '->>',
  '"',
  "'",
  ';',
  '--',
  ' ',
  'eq',
  'neq',
  'gt',
  'not',
  'in',
  'is',
  'null',
  'true',
  'or',
  'and',
  'cs',
  'cd',
  'ov',
  '{',
  '}',
  'fts',
  'wfts',
  'like',
  'ilike',
  'match',
  '%',
  '\\',
  '0',
  '1',
  '-1',
  '99999999999999999999',
  'asc',
  'desc',
  'nullsfirst',
  '...',
  'count()',
  'text',
  'int[]',
  'regclass',
  'é',
  '💥',
  '[',
  ']',
  '=',
  '&',
  '+',
  'any',
  'all',
  ...INJECTIONS,
]
const KEYS = [
  'select',
  'select',
  'order',
  'limit',
  'offset',
  'or',
  'and',
  'not.or',
  'id',
  'title',
  'meta->>kind',
  'tags',
  'rest_profiles.id',
  'author.username',
  'rest_workspaces.order',
  'rest_workspaces.limit',
  'rest_workspaces.name',
  'columns',
  'on_conflict',
  'a',
  'b',
  'p_done',
  'p_workspace_id',
  'nope',
  ';',
  'select;drop',
]
const PATHS = [
  'rest_notes',
  'rest_notes',
  'rest_workspaces',
  'rest_canary',
  'rpc/rest_add',
  'rpc/rest_my_notes',
  'rpc/rest_echo',
  'rpc/rest_fail',
  'nope',
  'rest_notes;drop',
]
const VALID = [
  'select=id,title,author:rest_profiles!author_id(username),rest_workspaces(name,rest_members(role))&order=id.desc&limit=2',
  'select=*,rest_note_settings(*)&or=(priority.eq.2,and(done.is.true,tags.cs.{t1}))&meta->>kind=eq.even',
  'select=n:meta->n,rest_workspaces!inner(slug)&rest_workspaces.slug=eq.alpha&title=ilike.*note*',
  'select=title&id=in.(1,2,3)&order=priority.desc.nullslast,id&offset=1',
  'select=count()&done=is.false',
]

function pick<T>(rng: () => number, list: readonly T[]): T {
  return list[Math.floor(rng() * list.length)] as T
}

function randomText(rng: () => number): string {
  const n = 1 + Math.floor(rng() * 10)
  let out = ''
  for (let i = 0; i < n; i++) out += pick(rng, TOKENS)
  return out
}

function mangle(rng: () => number, text: string): string {
  const chars = [...text]
  const edits = 1 + Math.floor(rng() * 4)
  for (let i = 0; i < edits; i++) {
    const at = Math.floor(rng() * (chars.length + 1))
    const roll = rng()
    if (roll < 0.33) chars.splice(at, 1)
    else if (roll < 0.66) chars.splice(at, 0, pick(rng, TOKENS))
    else chars.splice(at, 1, pick(rng, TOKENS))
  }
  return chars.join('')
}

interface FuzzRequest {
  method: string
  url: string
  headers: Record<string, string>
  body?: string
}

const COLUMNS = ['id', 'title', 'priority', 'done', 'tags', 'meta', 'editor_id', 'created_at', 'search']
const OPS = [
  'eq',
  'neq',
  'gt',
  'lte',
  'like',
  'ilike',
  'match',
  'imatch',
  'is',
  'in',
  'cs',
  'cd',
  'ov',
  'fts',
  'plfts',
  'wfts',
  'isdistinct',
  'sl',
  'adj',
]

function quote(text: string): string {
  return `"${text.replace(/["\\]/g, (c) => `\\${c}`)}"`
}

/** A query that follows the grammar, with hostile texts wherever a value, key or alias may stand. */
function structured(rng: () => number): string {
  const hostile = () => (rng() < 0.6 ? pick(rng, INJECTIONS) : randomText(rng))
  const column = () => {
    const name = pick(rng, COLUMNS)
    return name === 'meta' && rng() < 0.7 ? `meta${pick(rng, ['->', '->>'])}${quote(hostile())}` : name
  }
  const item = () => {
    const roll = rng()
    if (roll < 0.2) return `${quote(hostile())}:${column()}`
    if (roll < 0.3) return `${column()}::${pick(rng, ['text', 'int', 'jsonb', 'uuid', 'int8[]'])}`
    if (roll < 0.4) return `${quote(hostile())}:rest_profiles!author_id(username)`
    if (roll < 0.5) return 'rest_workspaces!inner(slug,rest_members(role))'
    return column()
  }
  const condition = () => {
    const op = pick(rng, OPS)
    const value =
      op === 'is'
        ? pick(rng, ['null', 'true', 'unknown'])
        : op === 'in'
          ? `(${quote(hostile())},1)`
          : quote(hostile())
    return `${column()}.${rng() < 0.2 ? 'not.' : ''}${op}.${value}`
  }
  const params = new URLSearchParams()
  params.set('select', Array.from({ length: 1 + Math.floor(rng() * 4) }, item).join(','))
  const op = pick(rng, OPS)
  params.append(column(), `${op}.${op === 'in' ? `(${quote(hostile())})` : op === 'is' ? 'null' : hostile()}`)
  if (rng() < 0.5)
    params.append(
      pick(rng, ['or', 'and', 'not.or']),
      `(${condition()},${rng() < 0.5 ? `and(${condition()},${condition()})` : condition()})`,
    )
  if (rng() < 0.4)
    params.append(
      'order',
      `${column()}.${pick(rng, ['asc', 'desc'])}.${pick(rng, ['nullsfirst', 'nullslast'])}`,
    )
  if (rng() < 0.3) params.append('limit', String(Math.floor(rng() * 5)))
  return params.toString()
}

function randomRequest(rng: () => number): FuzzRequest {
  const method = pick(rng, ['GET', 'GET', 'GET', 'HEAD', 'POST', 'POST', 'PATCH', 'DELETE'])
  const path = rng() < 0.5 ? 'rest_notes' : pick(rng, PATHS)
  let query: string
  const style = rng()
  if (style < 0.4) {
    query = structured(rng)
  } else if (style < 0.7) {
    query = mangle(rng, pick(rng, VALID))
  } else {
    const params = new URLSearchParams()
    const n = 1 + Math.floor(rng() * 4)
    for (let i = 0; i < n; i++)
      params.append(
        pick(rng, KEYS),
        rng() < 0.3
          ? `${pick(rng, ['eq.', 'not.in.', 'cs.', 'is.', 'fts(english).'])}${randomText(rng)}`
          : randomText(rng),
      )
    query = params.toString()
  }
  const headers: Record<string, string> = { apikey: backend.publishableKey }
  if (rng() < 0.8) headers.authorization = `Bearer ${token}`
  if (rng() < 0.3)
    headers.prefer = pick(rng, [
      'count=exact',
      'return=representation',
      'resolution=merge-duplicates',
      'missing=default, return=representation',
      'tx=rollback',
      randomText(rng),
    ])
  if (rng() < 0.2) headers.range = pick(rng, ['0-1', '5-', 'items=2-3', '3-1', randomText(rng)])
  if (rng() < 0.15)
    headers.accept = pick(rng, ['application/vnd.pgrst.object+json', 'text/csv', '*/*', randomText(rng)])
  let body: string | undefined
  if (method === 'POST' || method === 'PATCH') {
    body = pick(rng, [
      '{"title":"fuzz","workspace_id":"00000000-0000-0000-0000-000000000000"}',
      `{"workspace_id":"${fx.aliceWorkspace}","title":${JSON.stringify(randomText(rng))}}`,
      '[{"title":1},{"priority":"x"}]',
      '{"a":1,"b":2}',
      `{"p_message":${JSON.stringify(randomText(rng))}}`,
      randomText(rng),
      '',
      '[]',
      'null',
      `{${JSON.stringify(randomText(rng))}:1}`,
    ])
    headers['content-type'] = rng() < 0.9 ? 'application/json' : 'text/plain'
  }
  return { method, url: `${backend.url}/rest/v1/${encodeURI(path)}?${query}`, headers, body }
}

const SQL_TEXT = /\b(json_agg|LATERAL|pgrst_source|pgrst_target|SELECT .* FROM|row_to_json)\b/

test('random and mangled requests never fail with 5xx or leak SQL, and injected SQL never runs', async () => {
  const rng = mulberry32(SEED)
  const requests = Array.from({ length: ROUNDS }, () => randomRequest(rng))
  const failures: string[] = []
  let next = 0
  const worker = async () => {
    while (next < requests.length) {
      const req = requests[next++] as FuzzRequest
      let res: Response
      try {
        res = await fetch(req.url, { method: req.method, headers: req.headers, body: req.body })
      } catch {
        // The client refused to send it (an invalid header value): nothing reached the server.
        continue
      }
      const text = await res.text()
      if (res.status >= 500 || SQL_TEXT.test(text))
        failures.push(
          `${res.status} ${req.method} ${req.url} ${JSON.stringify(req.headers)} ${req.body ?? ''} -> ${text.slice(0, 300)}`,
        )
    }
  }
  await Promise.all(Array.from({ length: 8 }, worker))
  expect(failures).toEqual([])
  expect(await backend.sql('select id from rest_canary')).toEqual([{ id: 1 }])
}, 120_000)
