import { existsSync, readFileSync } from 'node:fs'
import { join, relative, resolve } from 'node:path'
import ts from 'typescript'
import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../testing/index'
import { DATABASE_TYPES_FILE, generateDatabaseTypes } from './generate'
import { REGENERATE_COMMAND } from './render'

let migrated: TestBackend
let fixture: TestBackend
beforeAll(async () => {
  ;[migrated, fixture] = await Promise.all([startTestBackend(), startTestBackend()])
})
afterAll(async () => Promise.all([migrated?.stop(), fixture?.stop()]))

const generate = (backend: TestBackend) => backend.ctx.db.asOwner((client) => generateDatabaseTypes(client))

test('the checked-in row types are what the migrations give now', async () => {
  const expected = await generate(migrated)
  const file = relative(resolve(import.meta.dirname, '../..'), DATABASE_TYPES_FILE)
  const current = existsSync(DATABASE_TYPES_FILE) ? readFileSync(DATABASE_TYPES_FILE, 'utf8') : ''
  expect(current, `${file} is out of date: run \`${REGENERATE_COMMAND}\` and commit the file`).toBe(expected)
})

// One of each kind of thing the generator must describe, in a database of this file's own.
const FIXTURE = `
create type public.tg_mood as enum ('calm', 'busy');
create type public.tg_point as (x integer, y integer);
create table public.tg_owners (id uuid primary key default gen_random_uuid(), name text not null);
create table public.tg_items (
  id bigint generated always as identity primary key,
  owner_id uuid not null references public.tg_owners (id),
  label text not null check (char_length(label) <= 200),
  size text not null default 'small' check (size in ('small', 'large', 'it''s huge')),
  mood public.tg_mood,
  tags text[] not null default '{}',
  meta jsonb,
  price numeric(10, 2),
  label_length integer generated always as (char_length(label)) stored,
  created_at timestamptz not null default now()
);
create table public.tg_item_details (
  item_id bigint primary key references public.tg_items (id),
  notes text
);
create view public.tg_item_labels as select id, label from public.tg_items;
create view public.tg_item_counts as select owner_id, count(*) as n from public.tg_items group by owner_id;
create function public.tg_items_of(p_owner uuid) returns setof public.tg_items
  language sql stable as $$ select * from public.tg_items where owner_id = p_owner $$;
create function public.tg_first_item(p_owner uuid) returns public.tg_items
  language sql stable as $$ select * from public.tg_items where owner_id = p_owner limit 1 $$;
create function public.tg_count(p_min integer default 0) returns bigint
  language sql stable as $$ select count(*) from public.tg_items where id >= p_min $$;
create function public.tg_bounds(out lo integer, out hi integer)
  language sql stable as $$ select 1, 2 $$;
create function public.tg_origin() returns public.tg_point
  language sql stable as $$ select row(0, 0)::public.tg_point $$;
create function public.tg_hidden() returns void language sql as $$ select $$;
revoke execute on function public.tg_hidden() from public, anon, authenticated;
create function public.tg_touch() returns trigger language plpgsql as $$ begin return new; end $$;
`

// Reads and writes as the web app writes them, typed by the client's own generics. Every
// `@ts-expect-error` must meet an error, and every other line must compile.
const USAGE = `
import { createClient } from '@supabase/supabase-js'
import type { Database, Enums, Tables } from './database.types'

type Equal<A, B> = (<T>() => T extends A ? 1 : 2) extends <T>() => T extends B ? 1 : 2 ? true : false
declare function same<A, B>(proof: Equal<A, B>): void

const client = createClient<Database>('http://127.0.0.1', 'key')
type Item = Tables<'tg_items'>

export async function reads() {
  const item = await client
    .from('tg_items')
    .select('id, size, tags, mood, price, tg_owners (name), tg_item_details (notes)')
    .single()
  same<
    typeof item.data,
    {
      id: number
      size: 'small' | 'large' | "it's huge"
      tags: string[]
      mood: 'calm' | 'busy' | null
      price: number | null
      tg_owners: { name: string }
      tg_item_details: { notes: string | null } | null
    } | null
  >(true)
  const owners = await client.from('tg_owners').select('name, tg_items (label)')
  same<typeof owners.data, { name: string; tg_items: { label: string }[] }[] | null>(true)
  const labels = await client.from('tg_item_labels').select('*')
  same<typeof labels.data, { id: number | null; label: string | null }[] | null>(true)
  same<Enums<'tg_mood'>, 'calm' | 'busy'>(true)
}

export async function writes(owner: string) {
  await client.from('tg_items').insert({ owner_id: owner, label: 'A', meta: { a: [1] } })
  // @ts-expect-error a label is required
  await client.from('tg_items').insert({ owner_id: owner })
  // @ts-expect-error a generated column is never written
  await client.from('tg_items').insert({ owner_id: owner, label: 'A', label_length: 1 })
  // @ts-expect-error only the texts the check allows
  await client.from('tg_items').update({ size: 'medium' }).eq('id', 1)
  // @ts-expect-error only the enum's labels
  await client.from('tg_items').update({ mood: 'angry' }).eq('id', 1)
  await client.from('tg_item_labels').update({ label: 'B' }).eq('id', 1)
  // @ts-expect-error a view that groups takes no writes
  await client.from('tg_item_counts').insert({ n: 1 })
}

export async function procedures(owner: string) {
  const items = await client.rpc('tg_items_of', { p_owner: owner })
  same<typeof items.data, Item[] | null>(true)
  const first = await client.rpc('tg_first_item', { p_owner: owner })
  same<typeof first.data, Item | null>(true)
  const all = await client.rpc('tg_count')
  same<typeof all.data, number | null>(true)
  const some = await client.rpc('tg_count', { p_min: 2 })
  same<typeof some.data, number | null>(true)
  const bounds = await client.rpc('tg_bounds')
  same<typeof bounds.data, { lo: number | null; hi: number | null } | null>(true)
  const origin = await client.rpc('tg_origin')
  same<typeof origin.data, { x: number | null; y: number | null } | null>(true)
  // @ts-expect-error the owner is a uuid text
  await client.rpc('tg_items_of', { p_owner: 1 })
  // @ts-expect-error signed-in and signed-out requests may not call it
  await client.rpc('tg_hidden')
  // @ts-expect-error triggers are not procedures
  await client.rpc('tg_touch')
}
`

/** Type-checks the generated file and the usage above against the installed supabase-js. */
function typeErrors(generated: string): string[] {
  const dir = join(import.meta.dirname, '.type-check')
  const files = new Map([
    [join(dir, 'database.types.ts'), generated],
    [join(dir, 'usage.ts'), USAGE],
  ])
  const options: ts.CompilerOptions = {
    strict: true,
    noEmit: true,
    skipLibCheck: true,
    target: ts.ScriptTarget.ES2022,
    module: ts.ModuleKind.ESNext,
    moduleResolution: ts.ModuleResolutionKind.Bundler,
    lib: ['lib.es2023.d.ts', 'lib.dom.d.ts'],
    types: [],
  }
  const host = ts.createCompilerHost(options)
  const getSourceFile = host.getSourceFile.bind(host)
  host.fileExists = (name) => files.has(name) || ts.sys.fileExists(name)
  host.readFile = (name) => files.get(name) ?? ts.sys.readFile(name)
  host.directoryExists = (name) => name === dir || ts.sys.directoryExists(name)
  host.getSourceFile = (name, target, ...rest) => {
    const text = files.get(name)
    return text === undefined ? getSourceFile(name, target, ...rest) : ts.createSourceFile(name, text, target)
  }
  const program = ts.createProgram([...files.keys()], options, host)
  return ts.getPreEmitDiagnostics(program).map((d) => {
    const where = d.file
      ? `${d.file.fileName.slice(dir.length + 1)}:${d.file.getLineAndCharacterOfPosition(d.start ?? 0).line + 1}`
      : ''
    return `${where} ${ts.flattenDiagnosticMessageText(d.messageText, '\n')}`
  })
}

describe('the generated row types', () => {
  let generated: string
  beforeAll(async () => {
    await fixture.sql(FIXTURE)
    generated = await generate(fixture)
  })

  test('type reads, writes and procedure calls through supabase-js as the server answers them', () => {
    expect(typeErrors(generated)).toEqual([])
  }, 120_000)
})
