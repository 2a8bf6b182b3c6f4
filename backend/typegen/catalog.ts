import type pg from 'pg'
import { introspect } from '../src/rest/schema/introspect'
import type { SchemaModel } from '../src/rest/schema/model'

/**
 * What the row types are made from: the REST layer's own view of the schema (so the types name
 * exactly the tables, relationships and procedures that requests can reach), plus what only the
 * types need from the catalog.
 */
export interface TypeCatalog {
  model: SchemaModel
  /** Enum name → its labels in declaration order. */
  enums: Map<string, string[]>
  /** Composite type name → its fields in declaration order. */
  composites: Map<string, { name: string; type: string; nullable: boolean }[]>
  /** "table.column" of identity columns, which fill themselves like columns with a default. */
  identityColumns: Set<string>
  /** Views that take inserts and updates (simple views over one table). */
  updatableViews: Set<string>
  /** "table.column" → the only texts its check constraint allows (`check (role in ('owner', ...))`). */
  allowedTexts: Map<string, string[]>
  /** "name(argument types)" of the procedures a signed-in or signed-out request may call. */
  callableRoutines: Set<string>
}

const ENUMS_SQL = `
select t.typname as name, array_agg(e.enumlabel order by e.enumsortorder)::text[] as labels
from pg_type t join pg_enum e on e.enumtypid = t.oid
where t.typnamespace = $1::regnamespace
group by t.typname`

const COMPOSITES_SQL = `
select t.typname as type_name, a.attname as name, format_type(a.atttypid, a.atttypmod) as type,
       not a.attnotnull as nullable
from pg_type t
join pg_class c on c.oid = t.typrelid and c.relkind = 'c'
join pg_attribute a on a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped
where t.typnamespace = $1::regnamespace and t.typtype = 'c'
order by t.typname, a.attnum`

const IDENTITY_SQL = `
select c.relname || '.' || a.attname as name
from pg_attribute a join pg_class c on c.oid = a.attrelid
where c.relnamespace = $1::regnamespace and a.attidentity <> '' and not a.attisdropped`

// pg_relation_is_updatable answers a bit mask of the commands an auto-updatable view takes:
// 8 is insert, 4 is update.
const UPDATABLE_VIEWS_SQL = `
select c.relname as name
from pg_class c
where c.relnamespace = $1::regnamespace and c.relkind = 'v'
  and pg_relation_is_updatable(c.oid, false) & 12 = 12`

const CHECKS_SQL = `
select c.relname || '.' || a.attname as name, a.attname as column, pg_get_constraintdef(con.oid) as def
from pg_constraint con
join pg_class c on c.oid = con.conrelid
join pg_attribute a on a.attrelid = con.conrelid and a.attnum = con.conkey[1]
where con.contype = 'c' and c.relnamespace = $1::regnamespace and cardinality(con.conkey) = 1`

const CALLABLE_SQL = `
select p.proname || '(' || array_to_string(array(select format_type(t, null) from unnest(p.proargtypes) t), ',') || ')' as signature
from pg_proc p
where p.pronamespace = $1::regnamespace and p.prokind = 'f'
  and (has_function_privilege('anon', p.oid, 'execute') or has_function_privilege('authenticated', p.oid, 'execute'))`

/** The signature `callableRoutines` knows a procedure by. */
export function routineSignature(name: string, argTypes: string[]): string {
  return `${name}(${argTypes.join(',')})`
}

const TEXT_LITERAL = /'((?:[^']|'')*)'::(?:text|character varying)/y

/**
 * The texts of a check that is exactly `column in ('a', 'b')`, which the catalog writes as
 * CHECK ((column = ANY (ARRAY['a'::text, 'b'::text]))); any other check gives nothing.
 */
export function allowedTextsOf(column: string, def: string): string[] | null {
  const prefix = `CHECK ((${column} = ANY (ARRAY[`
  const suffix = '])))'
  if (!def.startsWith(prefix) || !def.endsWith(suffix)) return null
  const list = def.slice(prefix.length, -suffix.length)
  const texts: string[] = []
  TEXT_LITERAL.lastIndex = 0
  while (TEXT_LITERAL.lastIndex < list.length) {
    const match = TEXT_LITERAL.exec(list)
    if (!match) return null
    texts.push(match[1]!.replaceAll("''", "'"))
    if (TEXT_LITERAL.lastIndex === list.length) break
    if (!list.startsWith(', ', TEXT_LITERAL.lastIndex)) return null
    TEXT_LITERAL.lastIndex += 2
  }
  return texts.length > 0 ? texts : null
}

export async function readTypeCatalog(client: pg.ClientBase, schema: string): Promise<TypeCatalog> {
  const { model } = await introspect(client, schema)
  const enumRows = (await client.query<{ name: string; labels: string[] }>(ENUMS_SQL, [schema])).rows
  const compositeRows = (
    await client.query<{ type_name: string; name: string; type: string; nullable: boolean }>(COMPOSITES_SQL, [
      schema,
    ])
  ).rows
  const identityRows = (await client.query<{ name: string }>(IDENTITY_SQL, [schema])).rows
  const viewRows = (await client.query<{ name: string }>(UPDATABLE_VIEWS_SQL, [schema])).rows
  const checkRows = (await client.query<{ name: string; column: string; def: string }>(CHECKS_SQL, [schema]))
    .rows
  const callableRows = (await client.query<{ signature: string }>(CALLABLE_SQL, [schema])).rows

  const composites: TypeCatalog['composites'] = new Map()
  for (const { type_name, ...field } of compositeRows) {
    const fields = composites.get(type_name) ?? []
    fields.push(field)
    composites.set(type_name, fields)
  }
  return {
    model,
    enums: new Map(enumRows.map((r) => [r.name, r.labels])),
    composites,
    identityColumns: new Set(identityRows.map((r) => r.name)),
    updatableViews: new Set(viewRows.map((r) => r.name)),
    allowedTexts: new Map(
      checkRows.flatMap((r) => {
        const texts = allowedTextsOf(r.column, r.def)
        return texts ? [[r.name, texts] as const] : []
      }),
    ),
    callableRoutines: new Set(callableRows.map((r) => r.signature)),
  }
}
