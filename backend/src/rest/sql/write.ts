import type { FilterNode } from '../grammar/ast';
import type { JsonObject } from '../payload';
import type { Relation } from '../schema/model';
import { fieldSql, filterSql } from './filters';
import { ident, qualified, type Params } from './params';

export interface InsertOptions {
  relation: Relation;
  alias: string;
  rows: JsonObject[];
  columns: string[];
  /** Absent keys take the column default instead of NULL. */
  missingDefault: boolean;
  conflict: { columns: string[]; action: 'merge' | 'ignore' } | null;
  returning: boolean;
}

function table(relation: Relation, alias: string): string {
  return `${qualified(relation.schema, relation.name)} AS ${ident(alias)}`;
}

function rowType(relation: Relation): string {
  return `NULL::${qualified(relation.schema, relation.name)}`;
}

function insertOne(o: InsertOptions, columns: string[], rows: JsonObject[], params: Params): string {
  const target = table(o.relation, o.alias);
  let sql: string;
  if (columns.length === 0) {
    sql = `INSERT INTO ${target} DEFAULT VALUES`;
  } else {
    const list = columns.map(ident).join(', ');
    const payload = params.add(JSON.stringify(rows));
    sql = `INSERT INTO ${target} (${list}) SELECT ${list} FROM json_populate_recordset(${rowType(o.relation)}, ${payload}::json) _`;
  }
  if (o.conflict) {
    const on = o.conflict.columns.map(ident).join(', ');
    if (o.conflict.action === 'ignore' || columns.length === 0) sql += ` ON CONFLICT (${on}) DO NOTHING`;
    else
      sql += ` ON CONFLICT (${on}) DO UPDATE SET ${columns.map((c) => `${ident(c)} = EXCLUDED.${ident(c)}`).join(', ')}`;
  }
  return o.returning ? `${sql} RETURNING ${ident(o.alias)}.*` : sql;
}

/** Rows grouped by the payload columns they carry, so that absent ones take their defaults. */
function groupsByKeys(o: InsertOptions): { columns: string[]; rows: JsonObject[] }[] {
  if (!o.missingDefault) return [{ columns: o.columns, rows: o.rows }];
  const groups = new Map<string, { columns: string[]; rows: JsonObject[] }>();
  for (const row of o.rows) {
    const columns = o.columns.filter((c) => Object.hasOwn(row, c));
    const key = columns.join('\u0000');
    const group = groups.get(key) ?? { columns, rows: [] };
    group.rows.push(row);
    groups.set(key, group);
  }
  return [...groups.values()];
}

/**
 * An INSERT (or several chained in one statement when rows carry different columns and absent
 * ones take their defaults). With `returning`, answers a row source for a read over the result.
 */
export function insertStatement(
  o: InsertOptions,
  params: Params,
): { ctes: string[]; source: string | null; dml: string | null } {
  const groups = o.rows.length === 0 ? [] : o.columns.length === 0 ? [{ columns: [], rows: [{}] }] : groupsByKeys(o);
  if (groups.length === 1 && groups[0]) {
    const dml = insertOne(o, groups[0].columns, groups[0].rows, params);
    return o.returning
      ? { ctes: [`pgrst_source AS (${dml})`], source: 'pgrst_source', dml: null }
      : { ctes: [], source: null, dml };
  }
  const ctes = groups.map(
    (g, i) => `pgrst_insert_${i} AS (${insertOne({ ...o, returning: true }, g.columns, g.rows, params)})`,
  );
  if (ctes.length === 0) {
    // Nothing to insert: an empty result of the table's shape.
    ctes.push(`pgrst_insert_0 AS (SELECT * FROM ${qualified(o.relation.schema, o.relation.name)} WHERE false)`);
  }
  const union = ctes.map((_, i) => `SELECT * FROM pgrst_insert_${i}`).join(' UNION ALL ');
  return { ctes: [...ctes, `pgrst_source AS (${union})`], source: 'pgrst_source', dml: null };
}

function whereSql(alias: string, filters: FilterNode[], params: Params): string {
  const resolve = (field: Parameters<typeof fieldSql>[1], p: Params) => fieldSql(alias, field, p);
  return filters.map((f) => filterSql(f, resolve, params)).join(' AND ');
}

export function updateStatement(
  relation: Relation,
  alias: string,
  changes: JsonObject,
  columns: string[],
  filters: FilterNode[],
  returning: boolean,
  params: Params,
): string {
  const set = columns.map((c) => `${ident(c)} = _body.${ident(c)}`).join(', ');
  const payload = params.add(JSON.stringify(changes));
  let sql = `UPDATE ${table(relation, alias)} SET ${set} FROM (SELECT * FROM json_populate_record(${rowType(relation)}, ${payload}::json)) _body WHERE ${whereSql(alias, filters, params)}`;
  if (returning) sql += ` RETURNING ${ident(alias)}.*`;
  return sql;
}

export function deleteStatement(
  relation: Relation,
  alias: string,
  filters: FilterNode[],
  returning: boolean,
  params: Params,
): string {
  let sql = `DELETE FROM ${table(relation, alias)} WHERE ${whereSql(alias, filters, params)}`;
  if (returning) sql += ` RETURNING ${ident(alias)}.*`;
  return sql;
}
