import type pg from 'pg'
import { restError } from './errors'
import { parseQuery, type ParsedQuery } from './grammar/query'
import { insertRows, parseJsonBody, payloadColumns, updateObject, type JsonObject } from './payload'
import { miss, newPlanner, planRead, tableNotFound, type ReadNode } from './plan'
import type { RestRequest } from './request'
import { contentRange, jsonReply, readStatus, singleObject, type RestReply } from './response'
import type { Relation, SchemaModel } from './schema/model'
import { Params } from './sql/params'
import { readStatement, type Source } from './sql/read'
import {
  deleteStatement,
  insertStatements,
  updateStatement,
  type MutationTarget,
  type WriteStatements,
} from './sql/write'

/** One statement and the answer shaped from its row. */
export interface ReadPlan {
  statement: { text: string; values: unknown[] }
  answer(row: ReadRow | undefined): RestReply
}

/**
 * A planned request: the statements to run inside the caller's transaction and how to answer
 * them. A request that is one statement also carries it as `single` when, once the statement has
 * run, nothing is left that could refuse the request and roll it back: it can then travel with
 * the transaction's opening and commit in one round trip.
 */
export type Prepared = ((client: pg.ClientBase) => Promise<RestReply>) & { single?: ReadPlan }

/** Runs one statement; `single` when its answer cannot refuse the request once it ran. */
function runStatement(plan: ReadPlan, single: boolean): Prepared {
  const run = async (client: pg.ClientBase) => {
    const result = await client.query<ReadRow>(plan.statement.text, plan.statement.values)
    return plan.answer(result.rows[0])
  }
  return single ? Object.assign(run, { single: plan }) : run
}

export interface ReadRow {
  body: string
  page_count: string
  total?: string | null
}

function relationOf(schema: SchemaModel, name: string): Relation {
  const relation = schema.relations.get(name)
  if (!relation) throw tableNotFound(schema, name)
  return relation
}

function columnMissing(relation: Relation, column: string) {
  return miss(
    restError(
      400,
      'PGRST204',
      `Could not find the '${column}' column of '${relation.name}' in the schema cache`,
    ),
  )
}

// The hosted service answers at most this many rows per read; clients page beyond it.
export const MAX_ROWS = 1000

/** Page bounds from `limit`/`offset`, else from the Range header, capped at MAX_ROWS. */
export function pageBounds(query: ParsedQuery, req: RestRequest): { limit: number; offset: number } {
  const root = query.levels.get('')
  const limit = Math.min(root?.limit ?? req.range?.limit ?? MAX_ROWS, MAX_ROWS)
  const offset = root?.offset ?? req.range?.offset ?? 0
  return { limit, offset }
}

/** A read statement and how its row becomes the answer: page, counts, single-object mode, HEAD. */
export function readPlan(
  node: ReadNode,
  source: Source,
  req: RestRequest,
  bounds: { limit: number | null; offset: number },
  params = new Params(),
): ReadPlan {
  const statement = readStatement(
    node,
    source,
    params,
    req.prefs.count,
    bounds.limit,
    bounds.offset === 0 ? null : bounds.offset,
  )
  const answer = (row: ReadRow | undefined): RestReply => {
    const pageCount = Number(row?.page_count ?? 0)
    const total = req.prefs.count && row?.total != null ? Number(row.total) : null
    let body = row?.body ?? '[]'
    let status = readStatus(bounds.offset, pageCount, total)
    if (req.accept === 'object') {
      body = singleObject(body, pageCount)
      status = 200
    }
    const headers = { 'Content-Range': contentRange(bounds.offset, pageCount, total) }
    return jsonReply(status, req.method === 'HEAD' ? '' : body, headers)
  }
  return { statement, answer }
}

/** Runs a read statement and shapes the answer. */
export async function answerRead(
  client: pg.ClientBase,
  node: ReadNode,
  source: Source,
  req: RestRequest,
  bounds: { limit: number | null; offset: number },
  params = new Params(),
): Promise<RestReply> {
  const { statement, answer } = readPlan(node, source, req, bounds, params)
  const result = await client.query<ReadRow>(statement.text, statement.values)
  return answer(result.rows[0])
}

function plan(
  schema: SchemaModel,
  table: string,
  query: ParsedQuery,
): { relation: Relation; node: ReadNode } {
  const relation = relationOf(schema, table)
  const node = planRead(newPlanner(schema, query.levels), relation, query.select)
  return { relation, node }
}

function prepareRead(schema: SchemaModel, table: string, req: RestRequest): Prepared {
  const query = parseQuery(req.params)
  const { node } = plan(schema, table, query)
  return runStatement(readPlan(node, { kind: 'relation' }, req, pageBounds(query, req)), true)
}

function checkColumns(relation: Relation, columns: string[]): void {
  for (const column of columns) {
    if (!relation.columns.has(column)) throw columnMissing(relation, column)
  }
}

function mutationRange(count: number, counted: boolean): string {
  return contentRange(0, count, counted ? count : null)
}

/** The one statement of a write that answers its rows, as a read over `pgrst_source`. */
function returningPlan(
  node: ReadNode,
  req: RestRequest,
  status: 200 | 201,
  write: Extract<WriteStatements, { kind: 'returning' }>,
): ReadPlan {
  const read = readStatement(
    representationOf(node),
    { kind: 'sql', sql: 'pgrst_source' },
    write.params,
    false,
    null,
    null,
  )
  return {
    statement: { text: `WITH ${write.ctes.join(', ')} ${read.text}`, values: read.values },
    answer: (row) => {
      const pageCount = Number(row?.page_count ?? 0)
      let body = row?.body ?? '[]'
      if (req.accept === 'object') body = singleObject(body, pageCount)
      return jsonReply(status, body, { 'Content-Range': mutationRange(pageCount, req.prefs.count) })
    },
  }
}

/**
 * Plans a write: its rows back in one statement, or plain statements that answer nothing
 * (return=minimal). `rowsKnown` says the write returns exactly one row or fails, so a request for
 * one object cannot be refused after it ran.
 */
function prepareWrite(
  node: ReadNode,
  req: RestRequest,
  status: 200 | 201,
  write: WriteStatements,
  rowsKnown = false,
): Prepared {
  if (write.kind === 'returning') {
    // One object asked for where the count is not known: a refusal must roll the write back.
    return runStatement(returningPlan(node, req, status, write), req.accept === 'array' || rowsKnown)
  }
  return async (client) => {
    let affected = 0
    for (const statement of write.statements)
      affected += (await client.query(statement.text, statement.values)).rowCount ?? 0
    if (req.accept === 'object' && affected !== 1) singleObject('[]', affected)
    return {
      status: status === 201 ? 201 : 204,
      body: null,
      headers: { 'Content-Range': mutationRange(affected, req.prefs.count) },
    }
  }
}

/** One UPDATE or DELETE, with or without its rows back. */
function singleWrite(returning: boolean, build: (params: Params) => string): WriteStatements {
  const params = new Params()
  const dml = build(params)
  return returning
    ? { kind: 'returning', ctes: [`pgrst_source AS (${dml})`], params }
    : { kind: 'minimal', statements: [{ text: dml, values: params.values }] }
}

function prepareInsert(schema: SchemaModel, table: string, req: RestRequest): Prepared {
  const query = parseQuery(req.params)
  const { relation, node } = plan(schema, table, query)
  const rows = insertRows(parseJsonBody(req.body))
  const columns = payloadColumns(rows, query.columns)
  checkColumns(relation, columns)
  let conflict: { columns: string[]; action: 'merge' | 'ignore' } | null = null
  if (req.prefs.resolution) {
    const target = query.onConflict ?? relation.primaryKey
    checkColumns(relation, target)
    if (target.length === 0)
      throw restError(
        400,
        '42P10',
        'there is no unique or exclusion constraint matching the ON CONFLICT specification',
      )
    conflict = { columns: target, action: req.prefs.resolution === 'ignore-duplicates' ? 'ignore' : 'merge' }
  }
  const write = insertStatements({
    relation,
    alias: 'pgrst_target',
    rows,
    columns,
    missingDefault: req.prefs.missingDefault,
    conflict,
    returning: req.prefs.returning === 'representation',
  })
  // One row inserted without a conflict clause comes back or fails the insert (a row rule that
  // hides it fails it too), unless a trigger or rule may leave it out.
  return prepareWrite(
    node,
    req,
    201,
    write,
    rows.length === 1 && conflict === null && relation.returnsEveryInsert,
  )
}

/** The rows a change applies to; like the hosted service, a change of every row is refused. */
function mutationTarget(node: ReadNode, verb: 'UPDATE' | 'DELETE'): MutationTarget {
  if (node.filters.length === 0) throw restError(400, '21000', `${verb} requires a WHERE clause`)
  if (node.order.some((o) => o.embed !== null)) {
    throw restError(
      400,
      'PGRST100',
      `"failed to parse order" (a limited ${verb.toLowerCase()} orders by its own columns only)`,
    )
  }
  return {
    filters: node.filters,
    order: node.order.map((o) => o.term),
    limit: node.limit,
    offset: node.offset,
  }
}

/** The read of changed rows: their filters and paging were already applied to the change. */
function representationOf(node: ReadNode): ReadNode {
  return { ...node, filters: [], limit: null, offset: null }
}

function prepareUpdate(schema: SchemaModel, table: string, req: RestRequest): Prepared {
  const query = parseQuery(req.params)
  const { relation, node } = plan(schema, table, query)
  const changes: JsonObject = updateObject(parseJsonBody(req.body))
  const columns = query.columns ?? Object.keys(changes)
  checkColumns(relation, columns)
  const target = mutationTarget(node, 'UPDATE')
  const returning = req.prefs.returning === 'representation'
  if (columns.length === 0) {
    // Nothing to change: answer the matching rows as they are.
    return (client) =>
      answerRead(
        client,
        node,
        { kind: 'relation' },
        { ...req, prefs: { ...req.prefs, count: false } },
        { limit: null, offset: 0 },
      ).then((reply) => (returning ? { ...reply, status: 200 } : { status: 204, body: null, headers: {} }))
  }
  const write = singleWrite(returning, (params) =>
    updateStatement(relation, 'pgrst_target', changes, columns, target, returning, params),
  )
  return prepareWrite(node, req, 200, write)
}

function prepareDelete(schema: SchemaModel, table: string, req: RestRequest): Prepared {
  const query = parseQuery(req.params)
  const { relation, node } = plan(schema, table, query)
  const target = mutationTarget(node, 'DELETE')
  const returning = req.prefs.returning === 'representation'
  const write = singleWrite(returning, (params) =>
    deleteStatement(relation, 'pgrst_target', target, returning, params),
  )
  return prepareWrite(node, req, 200, write)
}

/** Plans a request on a table; parse and schema errors surface here, before any transaction. */
export function prepareTableRequest(schema: SchemaModel, table: string, req: RestRequest): Prepared {
  switch (req.method) {
    case 'GET':
    case 'HEAD':
      return prepareRead(schema, table, req)
    case 'POST':
      return prepareInsert(schema, table, req)
    case 'PATCH':
      return prepareUpdate(schema, table, req)
    case 'DELETE':
      return prepareDelete(schema, table, req)
  }
}
