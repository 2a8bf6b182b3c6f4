import { createHash } from 'node:crypto'
import pg from 'pg'
import type { Database } from '../db/database'
import type { CallerRole } from '../roles'
import type { FilterCondition } from './filter'

export interface ColumnInfo {
  name: string
  /** Type name as the change messages carry it ("int8", "uuid", "_text"). */
  type: string
  /** Full type for casts ("character varying(20)", "text[]"), straight from the catalog. */
  sqlType: string
}

export interface PublishedTable {
  oid: number
  schema: string
  table: string
  columns: ColumnInfo[]
  primaryKey: string[]
}

/** The table if it exists and its changes are captured; null otherwise. */
export async function loadPublishedTable(
  db: Database,
  schema: string,
  table: string,
): Promise<PublishedTable | null> {
  const found = await db.query<{ oid: number }>(
    `select c.oid::int as oid
       from pg_class c join pg_namespace n on n.oid = c.relnamespace
      where n.nspname = $1 and c.relname = $2 and c.relkind in ('r', 'p')
        and exists (select 1 from pg_trigger t where t.tgrelid = c.oid and t.tgname = 'realtime_capture')`,
    [schema, table],
  )
  const oid = found.rows[0]?.oid
  if (oid === undefined) return null
  const columns = await db.query<ColumnInfo>(
    `select a.attname as name, t.typname as type, format_type(a.atttypid, a.atttypmod) as "sqlType"
       from pg_attribute a join pg_type t on t.oid = a.atttypid
      where a.attrelid = $1 and a.attnum > 0 and not a.attisdropped
      order by a.attnum`,
    [oid],
  )
  const key = await db.query<{ name: string }>(
    `select a.attname as name
       from pg_index i join pg_attribute a on a.attrelid = i.indrelid and a.attnum = any (i.indkey)
      where i.indrelid = $1 and i.indisprimary
      order by array_position(i.indkey::int2[], a.attnum)`,
    [oid],
  )
  return { oid, schema, table, columns: columns.rows, primaryKey: key.rows.map((r) => r.name) }
}

interface PolicyRow {
  bypass: boolean
  rowSecurity: boolean
  policies: { permissive: boolean; qual: string | null }[]
}

/**
 * The table's read rules for one role as one SQL condition over a row aliased with the table's
 * name, so a change can be checked against the row as it was, even after it was deleted.
 * The expressions come from the catalog, never from a request.
 */
export async function readRuleFor(db: Database, table: PublishedTable, role: CallerRole): Promise<string> {
  const { rows } = await db.query<PolicyRow>(
    `select coalesce((select rolbypassrls from pg_roles where rolname = $2), false) as bypass,
            (select relrowsecurity from pg_class where oid = $1) as "rowSecurity",
            coalesce((
              select json_agg(json_build_object('permissive', p.polpermissive, 'qual', pg_get_expr(p.polqual, p.polrelid)))
                from pg_policy p
               where p.polrelid = $1 and p.polcmd in ('r', '*')
                 and (0::oid = any (p.polroles) or exists (select 1 from unnest(p.polroles) r where pg_has_role($2, r, 'MEMBER')))
            ), '[]'::json) as policies`,
    [table.oid, role],
  )
  const row = rows[0]
  if (!row || row.bypass || !row.rowSecurity) return 'true'
  const permissive = row.policies.filter((p) => p.permissive && p.qual !== null).map((p) => `(${p.qual})`)
  const restrictive = row.policies.filter((p) => !p.permissive && p.qual !== null).map((p) => `(${p.qual})`)
  if (permissive.length === 0) return 'false'
  const allowed = `(${permissive.join(' or ')})`
  return restrictive.length === 0 ? allowed : `${allowed} and ${restrictive.join(' and ')}`
}

export class UnknownColumnError extends Error {
  override name = 'UnknownColumnError'
}

const COMPARISON: Record<string, string> = { eq: '=', neq: '<>', lt: '<', lte: '<=', gt: '>', gte: '>=' }

/** The setting a batch of checks reads the changed row from, so the row is sent once per batch. */
export const CHANGE_ROW_SETTING = 'realtime.change_row'

/** Whether a subscriber may see a row and the row passes the filter. */
export interface RowCheck {
  /** `$1` is the row as JSON, the filter values follow as parameters. */
  sql: string
  params: unknown[]
  /**
   * The same check reading the row from CHANGE_ROW_SETTING, the filter values as `$1` on; its text
   * depends only on the table, the rule and the filter's shape, so one name serves every
   * subscriber with the same kind of binding and the statement is planned once per connection.
   */
  shared: { name: string; text: string; values: unknown[] }
}

type ValueSql = (value: string | string[]) => string

function conditionSql(cond: FilterCondition, column: ColumnInfo, alias: string, value: ValueSql): string {
  const ref = `${alias}.${pg.escapeIdentifier(column.name)}`
  let sql: string
  switch (cond.operator) {
    case 'in':
      sql = `${ref} = any (${value(cond.values)}::${column.sqlType}[])`
      break
    default:
      sql = `${ref} ${COMPARISON[cond.operator]} ${value(cond.value)}::${column.sqlType}`
  }
  return cond.negate ? `not (${sql})` : sql
}

export function buildRowCheck(
  table: PublishedTable,
  readRule: string,
  conditions: FilterCondition[],
): RowCheck {
  const alias = pg.escapeIdentifier(table.table)
  const relation = `${pg.escapeIdentifier(table.schema)}.${pg.escapeIdentifier(table.table)}`
  const columns = conditions.map((cond) => {
    const column = table.columns.find((c) => c.name === cond.column)
    if (!column) {
      throw new UnknownColumnError(`column "${cond.column}" does not exist on ${table.schema}.${table.table}`)
    }
    return column
  })
  const parameters =
    (params: unknown[]): ValueSql =>
    (value) => {
      params.push(value)
      return `$${params.length}`
    }
  const params: unknown[] = [null]
  const sharedValues: unknown[] = []
  const query = (row: string, value: ValueSql) => {
    const filters = conditions.map((cond, i) => conditionSql(cond, columns[i]!, alias, value))
    const where = [`has_table_privilege(${table.oid}::oid, 'SELECT')`, `(${readRule})`, ...filters].join(
      ' and ',
    )
    return `select exists (select 1 from jsonb_populate_record(null::${relation}, ${row}) as ${alias} where ${where}) as visible`
  }
  const shared = query(`current_setting('${CHANGE_ROW_SETTING}')::jsonb`, parameters(sharedValues))
  return {
    sql: query('$1::jsonb', parameters(params)),
    params,
    shared: {
      name: `realtime_check_${createHash('sha256').update(shared).digest('hex').slice(0, 32)}`,
      text: shared,
      values: sharedValues,
    },
  }
}
