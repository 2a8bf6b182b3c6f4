import type { FilterNode, OrderTerm } from '../grammar/ast'
import type { JsonObject } from '../payload'
import type { Relation } from '../schema/model'
import { fieldSql, filterSql } from './filters'
import { ident, Params, qualified } from './params'

export interface InsertOptions {
  relation: Relation
  alias: string
  rows: JsonObject[]
  columns: string[]
  /** Absent keys take the column default instead of NULL. */
  missingDefault: boolean
  conflict: { columns: string[]; action: 'merge' | 'ignore' } | null
  returning: boolean
}

function table(relation: Relation, alias: string): string {
  return `${qualified(relation.schema, relation.name)} AS ${ident(alias)}`
}

function rowType(relation: Relation): string {
  return `NULL::${qualified(relation.schema, relation.name)}`
}

function insertOne(o: InsertOptions, columns: string[], rows: JsonObject[], params: Params): string {
  const target = table(o.relation, o.alias)
  let sql: string
  if (columns.length === 0) {
    sql = `INSERT INTO ${target} DEFAULT VALUES`
  } else {
    const list = columns.map(ident).join(', ')
    const payload = params.add(JSON.stringify(rows))
    sql = `INSERT INTO ${target} (${list}) SELECT ${list} FROM json_populate_recordset(${rowType(o.relation)}, ${payload}::json) _`
  }
  if (o.conflict) {
    const on = o.conflict.columns.map(ident).join(', ')
    if (o.conflict.action === 'ignore' || columns.length === 0) sql += ` ON CONFLICT (${on}) DO NOTHING`
    else
      sql += ` ON CONFLICT (${on}) DO UPDATE SET ${columns.map((c) => `${ident(c)} = EXCLUDED.${ident(c)}`).join(', ')}`
  }
  return o.returning ? `${sql} RETURNING ${ident(o.alias)}.*` : sql
}

/** Rows grouped by the payload columns they carry, so that absent ones take their defaults. */
function groupsByKeys(o: InsertOptions): { columns: string[]; rows: JsonObject[] }[] {
  if (!o.missingDefault) return [{ columns: o.columns, rows: o.rows }]
  const groups = new Map<string, { columns: string[]; rows: JsonObject[] }>()
  for (const row of o.rows) {
    const columns = o.columns.filter((c) => Object.hasOwn(row, c))
    const key = columns.join('\u0000')
    const group = groups.get(key) ?? { columns, rows: [] }
    group.rows.push(row)
    groups.set(key, group)
  }
  return [...groups.values()]
}

/**
 * What a write runs: with returning, one statement whose CTE `pgrst_source` holds the written
 * rows for a read over them; without, plain statements that ask nothing back (so rows the caller
 * may write but not read can be written).
 */
export type WriteStatements =
  | { kind: 'returning'; ctes: string[]; params: Params }
  | { kind: 'minimal'; statements: { text: string; values: unknown[] }[] }

/** An INSERT per group of rows that carry the same columns (one group unless absent ones take defaults). */
export function insertStatements(o: InsertOptions): WriteStatements {
  const groups =
    o.rows.length === 0
      ? []
      : o.columns.length === 0
        ? o.rows.map(() => ({ columns: [], rows: [{}] }))
        : groupsByKeys(o)
  if (!o.returning) {
    return {
      kind: 'minimal',
      statements: groups.map((g) => {
        const params = new Params()
        return { text: insertOne(o, g.columns, g.rows, params), values: params.values }
      }),
    }
  }
  const params = new Params()
  if (groups.length === 1 && groups[0]) {
    return {
      kind: 'returning',
      ctes: [`pgrst_source AS (${insertOne(o, groups[0].columns, groups[0].rows, params)})`],
      params,
    }
  }
  const ctes = groups.map((g, i) => `pgrst_insert_${i} AS (${insertOne(o, g.columns, g.rows, params)})`)
  if (ctes.length === 0) {
    // Nothing to insert: an empty result of the table's shape.
    ctes.push(
      `pgrst_insert_0 AS (SELECT * FROM ${qualified(o.relation.schema, o.relation.name)} WHERE false)`,
    )
  }
  const union = ctes.map((_, i) => `SELECT * FROM pgrst_insert_${i}`).join(' UNION ALL ')
  return { kind: 'returning', ctes: [...ctes, `pgrst_source AS (${union})`], params }
}

/** Which rows an update or delete touches: its filters and, optionally, an ordered page of them. */
export interface MutationTarget {
  filters: FilterNode[]
  order: OrderTerm[]
  limit: number | null
  offset: number | null
}

function whereSql(relation: Relation, alias: string, target: MutationTarget, params: Params): string {
  const filtersOn = (on: string) =>
    target.filters.map((f) => filterSql(f, (field, p) => fieldSql(on, field, p), params)).join(' AND ')
  const where = filtersOn(alias)
  if (target.limit === null && target.offset === null) return where
  // A limited change picks its rows by physical id from the ordered, filtered page.
  const page = 'pgrst_page'
  let select = `SELECT ${ident(page)}.ctid FROM ${table(relation, page)} WHERE ${filtersOn(page)}`
  const order = target.order.map((term) => {
    const direction = term.direction === 'desc' ? ' DESC' : term.direction === 'asc' ? ' ASC' : ''
    const nulls = term.nulls === 'first' ? ' NULLS FIRST' : term.nulls === 'last' ? ' NULLS LAST' : ''
    return `${fieldSql(page, term.field, params)}${direction}${nulls}`
  })
  if (order.length > 0) select += ` ORDER BY ${order.join(', ')}`
  if (target.limit !== null) select += ` LIMIT ${params.add(target.limit)}`
  if (target.offset !== null) select += ` OFFSET ${params.add(target.offset)}`
  return `${where} AND ${ident(alias)}.ctid = ANY(ARRAY(${select}))`
}

export function updateStatement(
  relation: Relation,
  alias: string,
  changes: JsonObject,
  columns: string[],
  target: MutationTarget,
  returning: boolean,
  params: Params,
): string {
  const set = columns.map((c) => `${ident(c)} = _body.${ident(c)}`).join(', ')
  const payload = params.add(JSON.stringify(changes))
  let sql = `UPDATE ${table(relation, alias)} SET ${set} FROM (SELECT * FROM json_populate_record(${rowType(relation)}, ${payload}::json)) _body WHERE ${whereSql(relation, alias, target, params)}`
  if (returning) sql += ` RETURNING ${ident(alias)}.*`
  return sql
}

export function deleteStatement(
  relation: Relation,
  alias: string,
  target: MutationTarget,
  returning: boolean,
  params: Params,
): string {
  let sql = `DELETE FROM ${table(relation, alias)} WHERE ${whereSql(relation, alias, target, params)}`
  if (returning) sql += ` RETURNING ${ident(alias)}.*`
  return sql
}
