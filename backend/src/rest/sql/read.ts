import type { FieldRef } from '../grammar/ast'
import { embedByKey, type EmbedNode, type PlannedItem, type ReadNode } from '../plan'
import type { Relationship } from '../schema/relationships'
import { fieldSql, filterSql, jsonPathSql, type FieldResolver } from './filters'
import { ident, qualified, type Params } from './params'

/** Where a level reads from: a table, or an already rendered source (procedure call, CTE). */
export type Source = { kind: 'relation' } | { kind: 'sql'; sql: string }

interface LevelSql {
  from: string
  where: string[]
}

function pairs(left: string, leftCols: string[], right: string, rightCols: string[]): string[] {
  return leftCols.map((c, i) => `${ident(left)}.${ident(c)} = ${ident(right)}.${ident(rightCols[i] ?? '')}`)
}

/** FROM and join conditions that tie an embedded level to its parent's row. */
function joinToParent(
  rel: Relationship,
  child: ReadNode,
  parentAlias: string,
  junctionAlias: string,
): LevelSql {
  const from = `${qualified(child.relation.schema, child.relation.name)} AS ${ident(child.alias)}`
  if (rel.kind === 'many-to-many') {
    const junction = `${qualified(rel.junction.schema, rel.junction.name)} AS ${ident(junctionAlias)}`
    const on = pairs(junctionAlias, rel.toTarget.columns, child.alias, rel.toTarget.refColumns).join(' AND ')
    return {
      from: `${from} JOIN ${junction} ON ${on}`,
      where: pairs(junctionAlias, rel.toParent.columns, parentAlias, rel.toParent.refColumns),
    }
  }
  const where = rel.onParent
    ? pairs(child.alias, rel.fk.refColumns, parentAlias, rel.fk.columns)
    : pairs(child.alias, rel.fk.columns, parentAlias, rel.fk.refColumns)
  return { from, where }
}

function itemSql(node: ReadNode, item: PlannedItem, params: Params): string {
  switch (item.kind) {
    case 'star':
      return `${ident(node.alias)}.*`
    case 'count':
      return `count(*) AS ${ident(item.key)}`
    case 'column': {
      const column = `${ident(node.alias)}.${ident(item.column)}`
      const expr = item.path.length === 0 ? column : `(${column}${jsonPathSql(item.path, params)})`
      return `${item.cast ? `(${expr})::${item.cast}` : expr} AS ${ident(item.key)}`
    }
    case 'embed': {
      const e = item.embed
      if (e.spread) return `${ident(e.lateral)}.*`
      const body = `${ident(e.lateral)}."body"`
      return `${e.toOne ? body : `coalesce(${body}, '[]'::json)`} AS ${ident(e.key)}`
    }
  }
}

function resolver(node: ReadNode): FieldResolver {
  return (field: FieldRef, params: Params) => {
    const embed =
      field.path.length === 0 && !node.relation.columns.has(field.name)
        ? embedByKey(node, field.name)
        : undefined
    return embed ? `${ident(embed.lateral)}."body"` : fieldSql(node.alias, field, params)
  }
}

/** Laterals the WHERE clause reads: inner embeds and those an `other=is.null` filter names. */
function lateralsForWhere(node: ReadNode): Set<EmbedNode> {
  const needed = new Set(node.embeds.filter((e) => e.inner))
  for (const filter of node.filters) {
    if (filter.kind === 'condition' && !node.relation.columns.has(filter.field.name)) {
      const embed = embedByKey(node, filter.field.name)
      if (embed) needed.add(embed)
    }
  }
  return needed
}

function lateralSql(e: EmbedNode, parentAlias: string, params: Params): string {
  const join = joinToParent(e.relationship, e.node, parentAlias, e.junctionAlias)
  const inner = levelSelect(e.node, join, params, e.toOne)
  let body: string
  if (e.spread) body = inner
  else if (e.toOne) body = `SELECT row_to_json(_e) AS body FROM (${inner}) _e`
  else body = `SELECT json_agg(_e) AS body FROM (${inner}) _e`
  // A spread has no body to test, so an inner spread is an inner join.
  const joinType = e.spread && e.inner ? 'JOIN LATERAL' : 'LEFT JOIN LATERAL'
  return `${joinType} (${body}) AS ${ident(e.lateral)} ON true`
}

function whereSql(node: ReadNode, base: string[], params: Params): string[] {
  const where = [...base]
  const resolve = resolver(node)
  for (const filter of node.filters) where.push(filterSql(filter, resolve, params))
  for (const e of node.embeds) if (e.inner && !e.spread) where.push(`${ident(e.lateral)}."body" IS NOT NULL`)
  return where
}

function orderSql(node: ReadNode, params: Params): string {
  const terms = node.order.map(({ term, embed }) => {
    let expr: string
    if (embed) {
      const join = joinToParent(embed.relationship, embed.node, node.alias, embed.junctionAlias)
      const column = fieldSql(embed.node.alias, term.field, params)
      expr = `(SELECT ${column} FROM ${join.from} WHERE ${join.where.join(' AND ')} LIMIT 1)`
    } else {
      expr = fieldSql(node.alias, term.field, params)
    }
    const direction = term.direction === 'desc' ? ' DESC' : term.direction === 'asc' ? ' ASC' : ''
    const nulls = term.nulls === 'first' ? ' NULLS FIRST' : term.nulls === 'last' ? ' NULLS LAST' : ''
    return `${expr}${direction}${nulls}`
  })
  return terms.length > 0 ? ` ORDER BY ${terms.join(', ')}` : ''
}

/** SELECT of one level with its laterals, filters, grouping, order and paging. */
function levelSelect(node: ReadNode, level: LevelSql, params: Params, toOne: boolean): string {
  const items = node.items.filter((i) => !(i.kind === 'embed' && !i.embed.output && !i.embed.spread))
  const select = items.map((i) => itemSql(node, i, params)).join(', ')
  const laterals = node.embeds.map((e) => lateralSql(e, node.alias, params)).join(' ')
  const where = whereSql(node, level.where, params)
  let sql = `SELECT ${select} FROM ${level.from}${laterals ? ` ${laterals}` : ''}`
  if (where.length > 0) sql += ` WHERE ${where.join(' AND ')}`
  if (node.grouped) {
    const groups = items
      .map((item, i) => (item.kind === 'count' ? null : String(i + 1)))
      .filter((g) => g !== null)
    sql += ` GROUP BY ${groups.join(', ')}`
  }
  sql += orderSql(node, params)
  const limit = toOne && node.limit === null ? 1 : node.limit
  if (limit !== null) sql += ` LIMIT ${params.add(limit)}`
  if (node.offset !== null) sql += ` OFFSET ${params.add(node.offset)}`
  return sql
}

function rootFrom(node: ReadNode, source: Source): string {
  const table = source.kind === 'relation' ? qualified(node.relation.schema, node.relation.name) : source.sql
  return `${table} AS ${ident(node.alias)}`
}

export interface ReadStatement {
  text: string
  values: unknown[]
}

/**
 * One statement answering the page as JSON text, its row count and, when asked, the total count
 * of matching rows without paging.
 */
export function readStatement(
  node: ReadNode,
  source: Source,
  params: Params,
  withTotal: boolean,
  limit: number | null,
  offset: number | null,
): ReadStatement {
  const paged: ReadNode = { ...node, limit, offset }
  const inner = levelSelect(paged, { from: rootFrom(node, source), where: [] }, params, false)
  let text = `SELECT coalesce(json_agg(_r), '[]')::text AS body, count(*)::int8 AS page_count`
  if (withTotal) text += `, (${countSql(node, source, params)}) AS total`
  text += ` FROM (${inner}) _r`
  return { text, values: params.values }
}

function countSql(node: ReadNode, source: Source, params: Params): string {
  const laterals = [...lateralsForWhere(node)].map((e) => lateralSql(e, node.alias, params)).join(' ')
  const where = whereSql(node, [], params)
  let sql = `SELECT count(*) FROM ${rootFrom(node, source)}${laterals ? ` ${laterals}` : ''}`
  if (where.length > 0) sql += ` WHERE ${where.join(' AND ')}`
  return sql
}
