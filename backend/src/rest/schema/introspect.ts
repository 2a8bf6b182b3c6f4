import type pg from 'pg'
import type { Column, ForeignKey, Relation, Routine, RoutineArg, RoutineReturn, SchemaModel } from './model'

const RELATIONS_SQL = `
select c.oid::int8 as oid, c.relname as name, c.relkind as kind,
       c.relkind = 'r'
         and not exists (select 1 from pg_trigger t where t.tgrelid = c.oid and t.tgtype & 7 = 7)
         and not exists (select 1 from pg_rewrite r where r.ev_class = c.oid and r.ev_type = '3')
         as returns_every_insert
from pg_class c
where (c.relnamespace = $1::regnamespace and c.relkind in ('r', 'p', 'v', 'm', 'f'))
   or c.oid in (select t.typrelid from pg_proc p join pg_type t on t.oid = p.prorettype
                where p.pronamespace = $1::regnamespace and t.typrelid <> 0)`

const COLUMNS_SQL = `
select a.attrelid::int8 as rel, a.attname as name, format_type(a.atttypid, a.atttypmod) as type,
       not a.attnotnull as nullable, pg_get_expr(d.adbin, d.adrelid) as default_expr,
       a.attgenerated <> '' as generated, a.attidentity <> '' as identity
from pg_attribute a
left join pg_attrdef d on d.adrelid = a.attrelid and d.adnum = a.attnum
where a.attrelid = any($1::oid[]) and a.attnum > 0 and not a.attisdropped
order by a.attrelid, a.attnum`

// Ordered, so an ambiguous embed lists its relationships the same way on every start.
const KEYS_SQL = `
select con.conname as name, con.contype as type, con.conrelid::int8 as rel, con.confrelid::int8 as ref_rel,
       array(select a.attname from unnest(con.conkey) with ordinality k(num, i)
             join pg_attribute a on a.attrelid = con.conrelid and a.attnum = k.num order by k.i)::text[] as columns,
       array(select a.attname from unnest(con.confkey) with ordinality k(num, i)
             join pg_attribute a on a.attrelid = con.confrelid and a.attnum = k.num order by k.i)::text[] as ref_columns
from pg_constraint con
where con.contype in ('p', 'u', 'f') and con.conrelid = any($1::oid[])
union all
select i.indexrelid::regclass::text, 'i', i.indrelid::int8, 0,
       array(select a.attname from unnest(i.indkey::int2[]) with ordinality k(num, n)
             join pg_attribute a on a.attrelid = i.indrelid and a.attnum = k.num order by k.n)::text[],
       '{}'::text[]
from pg_index i
where i.indisunique and i.indpred is null and i.indexprs is null and i.indrelid = any($1::oid[])
order by rel, name`

const ROUTINES_SQL = `
select p.proname as name, p.provolatile as volatility, p.proretset as returns_set,
       format_type(p.prorettype, null) as return_type, t.typtype as return_typtype, t.typrelid::int8 as return_rel,
       p.pronargs as nargs, p.pronargdefaults as ndefaults,
       coalesce(p.proargnames, '{}')::text[] as arg_names,
       coalesce(p.proargmodes::text[], '{}') as arg_modes,
       array(select format_type(x, null) from unnest(coalesce(p.proallargtypes, p.proargtypes::oid[]))
             with ordinality u(x, i) order by i)::text[] as arg_types
from pg_proc p
join pg_type t on t.oid = p.prorettype
where p.pronamespace = $1::regnamespace and p.prokind = 'f'`

/** A cheap catalog fingerprint: it changes when tables, columns, keys or procedures change. */
export const FINGERPRINT_SQL = `
select concat_ws(':',
  (select count(*) || '.' || coalesce(max(oid::int8), 0) from pg_class),
  (select count(*) || '.' || coalesce(max(oid::int8), 0) from pg_constraint),
  (select count(*) || '.' || coalesce(max(oid::int8), 0) from pg_proc),
  (select count(*) || '.' || count(*) filter (where attisdropped) from pg_attribute where attnum > 0)) as fingerprint`

interface RelationRow {
  oid: string
  name: string
  kind: string
  returns_every_insert: boolean
}
interface ColumnRow {
  rel: string
  name: string
  type: string
  nullable: boolean
  default_expr: string | null
  generated: boolean
  identity: boolean
}
interface KeyRow {
  name: string
  type: string
  rel: string
  ref_rel: string
  columns: string[]
  ref_columns: string[]
}
interface RoutineRow {
  name: string
  volatility: string
  returns_set: boolean
  return_type: string
  return_typtype: string
  return_rel: string
  nargs: number
  ndefaults: number
  arg_names: string[]
  arg_modes: string[]
  arg_types: string[]
}

export async function introspect(
  client: pg.ClientBase,
  schema: string,
): Promise<{ model: SchemaModel; fingerprint: string }> {
  const fingerprint =
    (await client.query<{ fingerprint: string }>(FINGERPRINT_SQL)).rows[0]?.fingerprint ?? ''
  const relRows = (await client.query<RelationRow>(RELATIONS_SQL, [schema])).rows
  const oids = relRows.map((r) => r.oid)
  const [columnRows, keyRows, routineRows] = [
    (await client.query<ColumnRow>(COLUMNS_SQL, [oids])).rows,
    (await client.query<KeyRow>(KEYS_SQL, [oids])).rows,
    (await client.query<RoutineRow>(ROUTINES_SQL, [schema])).rows,
  ]

  const byOid = new Map<string, Relation>()
  const relations = new Map<string, Relation>()
  for (const row of relRows) {
    const kind: Relation['kind'] =
      row.kind === 'c' ? 'composite' : row.kind === 'v' || row.kind === 'm' ? 'view' : 'table'
    const relation: Relation = {
      schema,
      name: row.name,
      kind,
      columns: new Map(),
      primaryKey: [],
      uniqueKeys: [],
      returnsEveryInsert: row.returns_every_insert,
    }
    byOid.set(row.oid, relation)
    if (kind !== 'composite') relations.set(row.name, relation)
  }
  for (const row of columnRows) {
    const column: Column = {
      name: row.name,
      type: row.type,
      nullable: row.nullable,
      defaultExpr: row.default_expr,
      generated: row.generated,
    }
    byOid.get(row.rel)?.columns.set(row.name, column)
  }
  const foreignKeys: ForeignKey[] = []
  for (const row of keyRows) {
    const relation = byOid.get(row.rel)
    if (!relation) continue
    if (row.type === 'p') relation.primaryKey = row.columns
    if (row.type === 'p' || row.type === 'u' || row.type === 'i') relation.uniqueKeys.push(row.columns)
    const target = byOid.get(row.ref_rel)
    if (row.type === 'f' && target && relations.has(target.name) && relations.has(relation.name)) {
      foreignKeys.push({
        name: row.name,
        table: relation.name,
        columns: row.columns,
        refTable: target.name,
        refColumns: row.ref_columns,
      })
    }
  }

  const routines = new Map<string, Routine[]>()
  for (const row of routineRows) {
    const routine = toRoutine(row, schema, byOid)
    if (!routine) continue
    const list = routines.get(routine.name) ?? []
    list.push(routine)
    routines.set(routine.name, list)
  }
  return { model: { name: schema, relations, foreignKeys, routines }, fingerprint }
}

function toRoutine(row: RoutineRow, schema: string, byOid: Map<string, Relation>): Routine | null {
  const modes = row.arg_modes.length > 0 ? row.arg_modes : row.arg_types.map(() => 'i')
  const inputs: RoutineArg[] = []
  const outputs: Column[] = []
  row.arg_types.forEach((type, i) => {
    const mode = modes[i] ?? 'i'
    const name = row.arg_names[i] ?? ''
    if (mode === 'i' || mode === 'b' || mode === 'v') inputs.push({ name, type, hasDefault: false })
    if (mode === 'o' || mode === 'b' || mode === 't')
      outputs.push({ name, type, nullable: true, defaultExpr: null, generated: false })
  })
  // Defaults belong to the last input arguments.
  inputs.forEach((arg, i) => {
    arg.hasDefault = i >= inputs.length - row.ndefaults
  })

  let returns: RoutineReturn
  if (row.return_type === 'void') {
    returns = { kind: 'void' }
  } else if (row.return_typtype === 'c') {
    const relation = byOid.get(row.return_rel)
    if (!relation) return null
    returns = { kind: 'row', relation }
  } else if (row.return_type === 'record') {
    // Without OUT or TABLE columns the shape is unknown and the procedure cannot be called here.
    if (outputs.length === 0) return null
    const columns = new Map(outputs.map((c) => [c.name, c]))
    returns = {
      kind: 'row',
      relation: {
        schema,
        name: row.name,
        kind: 'composite',
        columns,
        primaryKey: [],
        uniqueKeys: [],
        returnsEveryInsert: false,
      },
    }
  } else if (row.return_typtype === 'p' && row.return_type !== 'record') {
    // Triggers and other pseudo-typed procedures are not callable over REST.
    return null
  } else {
    returns = { kind: 'scalar', type: row.return_type }
  }
  return {
    schema,
    name: row.name,
    args: inputs,
    returns,
    returnsSet: row.returns_set,
    volatile: row.volatility === 'v',
  }
}
