import type { HttpError } from '../http/errors'
import type { FieldRef, FilterNode, JsonStep, OrderTerm, SelectItem } from './grammar/ast'
import { fieldOutputName } from './grammar/field'
import { emptyLevel, type LevelParams } from './grammar/query'
import { restError } from './errors'
import type { Relation, SchemaModel } from './schema/model'
import { isToOne, resolveRelationship, type Relationship } from './schema/relationships'

/** One level of a read: a table (or procedure result) with its columns, filters and embeds. */
export interface ReadNode {
  relation: Relation
  /** SQL alias of the source, generated here, never taken from the request. */
  alias: string
  items: PlannedItem[]
  filters: FilterNode[]
  order: PlannedOrder[]
  limit: number | null
  offset: number | null
  embeds: EmbedNode[]
  /** A count next to plain columns groups by those columns. */
  grouped: boolean
}

export interface EmbedNode {
  /** What filters, order and limits on this embed are addressed by: its alias, else its name. */
  key: string
  name: string
  relationship: Relationship
  inner: boolean
  spread: boolean
  toOne: boolean
  /** False for `other()`: joined for filtering only. */
  output: boolean
  node: ReadNode
  /** SQL alias of the lateral join. */
  lateral: string
  /** SQL alias of the junction table (many-to-many only). */
  junctionAlias: string
}

export type PlannedItem =
  | { kind: 'star' }
  | { kind: 'column'; key: string; column: string; path: JsonStep[]; cast: string | null }
  | { kind: 'count'; key: string }
  | { kind: 'embed'; embed: EmbedNode }

export interface PlannedOrder {
  term: OrderTerm
  /** The to-one embed that `other(col)` orders by. */
  embed: EmbedNode | null
}

/** Marks errors about names the schema cache might not know yet; the request is retried after a reload. */
const misses = new WeakSet<HttpError>()

export function isSchemaMiss(err: unknown): boolean {
  return typeof err === 'object' && err !== null && misses.has(err as HttpError)
}

export function miss(err: HttpError): HttpError {
  misses.add(err)
  return err
}

export function tableNotFound(schema: SchemaModel, name: string): HttpError {
  const near = [...schema.relations.keys()].find((n) => n.toLowerCase() === name.toLowerCase())
  return miss(
    restError(
      404,
      'PGRST205',
      `Could not find the table '${schema.name}.${name}' in the schema cache`,
      null,
      near ? `Perhaps you meant the table '${schema.name}.${near}'` : null,
    ),
  )
}

export function columnNotFound(relation: Relation, column: string): HttpError {
  return miss(restError(400, '42703', `column ${relation.name}.${column} does not exist`))
}

// Casts name a type from this list; the SQL written is ours, never the request's text.
const CASTS: Record<string, string> = {
  text: 'text',
  varchar: 'varchar',
  char: 'char',
  int: 'int4',
  int2: 'int2',
  int4: 'int4',
  int8: 'int8',
  integer: 'int4',
  smallint: 'int2',
  bigint: 'int8',
  numeric: 'numeric',
  decimal: 'numeric',
  real: 'float4',
  float: 'float8',
  float4: 'float4',
  float8: 'float8',
  bool: 'bool',
  boolean: 'bool',
  date: 'date',
  time: 'time',
  timetz: 'timetz',
  timestamp: 'timestamp',
  timestamptz: 'timestamptz',
  interval: 'interval',
  uuid: 'uuid',
  json: 'json',
  jsonb: 'jsonb',
}

function castType(cast: string): string {
  const isArray = cast.endsWith('[]')
  const base = CASTS[(isArray ? cast.slice(0, -2) : cast).toLowerCase()]
  if (!base)
    throw restError(
      400,
      'PGRST100',
      `"failed to parse select parameter" (unsupported cast "${cast}")`,
      `Type "${cast}" is not one of: ${Object.keys(CASTS).join(', ')}`,
    )
  return isArray ? `${base}[]` : base
}

export interface Planner {
  schema: SchemaModel
  levels: Map<string, LevelParams>
  used: Set<string>
  nextAlias: number
}

export function newPlanner(schema: SchemaModel, levels: Map<string, LevelParams>): Planner {
  return { schema, levels, used: new Set(), nextAlias: 0 }
}

function notEmbedded(name: string): HttpError {
  return restError(
    400,
    'PGRST108',
    `'${name}' is not an embedded resource in this request`,
    null,
    `Verify that '${name}' is included in the 'select' query parameter.`,
  )
}

/** Plans the top level and every embed, and refuses parameters addressed to embeds not selected. */
export function planRead(planner: Planner, relation: Relation, select: SelectItem[]): ReadNode {
  const node = planNode(planner, relation, select, [], 0)
  for (const key of planner.levels.keys()) {
    if (key !== '' && !planner.used.has(key)) {
      throw notEmbedded(key)
    }
  }
  return node
}

function levelFor(planner: Planner, path: string[], alternate: string[] | null): LevelParams {
  for (const candidate of alternate ? [path, alternate] : [path]) {
    const key = candidate.join('.')
    const found = planner.levels.get(key)
    if (found) {
      planner.used.add(key)
      return found
    }
  }
  return emptyLevel()
}

function planNode(
  planner: Planner,
  relation: Relation,
  select: SelectItem[],
  path: string[],
  depth: number,
  alternate: string[] | null = null,
): ReadNode {
  const level = depth === 0 ? (planner.levels.get('') ?? emptyLevel()) : levelFor(planner, path, alternate)
  const alias = `t${planner.nextAlias++}`
  const node: ReadNode = {
    relation,
    alias,
    items: [],
    filters: level.filters,
    order: [],
    limit: level.limit,
    offset: level.offset,
    embeds: [],
    grouped: false,
  }
  for (const item of select) node.items.push(planItem(planner, node, item, path, depth))
  const hasCount = node.items.some((i) => i.kind === 'count')
  node.grouped = hasCount && node.items.some((i) => i.kind !== 'count')

  const embedKeys = new Map(node.embeds.map((e) => [e.key, e]))
  for (const e of node.embeds) if (!embedKeys.has(e.name)) embedKeys.set(e.name, e)
  for (const filter of node.filters) checkFilter(filter, relation, embedKeys, true)
  node.order = (level.order ?? []).map((term) => planOrder(term, relation, embedKeys))
  return node
}

function planItem(
  planner: Planner,
  node: ReadNode,
  item: SelectItem,
  path: string[],
  depth: number,
): PlannedItem {
  const relation = node.relation
  switch (item.type) {
    case 'star':
      return { kind: 'star' }
    case 'count':
      return { kind: 'count', key: item.alias ?? 'count' }
    case 'column': {
      // Inside an embed a lone `count` (without such a column) asks for the number of rows.
      if (
        depth > 0 &&
        item.field.name === 'count' &&
        item.field.path.length === 0 &&
        !relation.columns.has('count')
      ) {
        return { kind: 'count', key: item.alias ?? 'count' }
      }
      checkField(item.field, relation)
      return {
        kind: 'column',
        key: item.alias ?? fieldOutputName(item.field),
        column: item.field.name,
        path: item.field.path,
        cast: item.cast === null ? null : castType(item.cast),
      }
    }
    case 'embed': {
      const resolution = resolveRelationship(planner.schema, relation, item.name, item.hint)
      if (!resolution.ok) throw resolution.missing ? miss(resolution.error) : resolution.error
      const relationship = resolution.relationship
      const toOne = isToOne(relationship)
      if (item.spread && !toOne) {
        throw restError(
          400,
          'PGRST119',
          `A spread operation on '${item.name}' is not possible`,
          `'${relation.name}' and '${item.name}' do not form a many-to-one or one-to-one relationship`,
        )
      }
      const key = item.alias ?? item.name
      const childPath = [...path, key]
      const alternate = item.alias ? [...path, item.name] : null
      const child = planNode(planner, relationship.target, item.children, childPath, depth + 1, alternate)
      const embed: EmbedNode = {
        key,
        name: item.name,
        relationship,
        inner: item.join === 'inner',
        spread: item.spread,
        toOne,
        output: item.children.length > 0,
        node: child,
        lateral: `j${planner.nextAlias++}`,
        junctionAlias: `t${planner.nextAlias++}`,
      }
      node.embeds.push(embed)
      return { kind: 'embed', embed }
    }
  }
}

function checkField(field: FieldRef, relation: Relation): void {
  if (!relation.columns.has(field.name)) throw columnNotFound(relation, field.name)
}

function checkFilter(
  filter: FilterNode,
  relation: Relation,
  embeds: Map<string, EmbedNode>,
  topLevel: boolean,
): void {
  if (filter.kind === 'logic') {
    for (const child of filter.children) checkFilter(child, relation, embeds, false)
    return
  }
  // `other=is.null` / `other=not.is.null` filters the parent on whether the embed found a row.
  if (
    topLevel &&
    filter.predicate.op === 'is' &&
    (filter.predicate.value === 'null' || filter.predicate.value === 'not_null') &&
    filter.field.path.length === 0 &&
    embeds.get(filter.field.name)?.spread === false &&
    !relation.columns.has(filter.field.name)
  ) {
    return
  }
  checkField(filter.field, relation)
}

function planOrder(term: OrderTerm, relation: Relation, embeds: Map<string, EmbedNode>): PlannedOrder {
  if (term.relation === null) {
    checkField(term.field, relation)
    return { term, embed: null }
  }
  const embed = embeds.get(term.relation)
  if (!embed) {
    throw notEmbedded(term.relation)
  }
  if (!embed.toOne) {
    throw restError(
      400,
      'PGRST118',
      `A related order on '${term.relation}' is not possible`,
      `'${relation.name}' and '${embed.name}' do not form a many-to-one or one-to-one relationship`,
    )
  }
  checkField(term.field, embed.node.relation)
  return { term, embed }
}

/** Looks up an embed of `node` by a filter's field name. */
export function embedByKey(node: ReadNode, key: string): EmbedNode | undefined {
  return node.embeds.find((e) => e.key === key) ?? node.embeds.find((e) => e.name === key)
}
