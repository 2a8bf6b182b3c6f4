import type { Condition, FieldRef, FilterNode, JsonStep, Predicate, SimpleOperator } from '../grammar/ast'
import { ident, type Params } from './params'

const SIMPLE_SQL: Record<SimpleOperator, string> = {
  eq: '=',
  neq: '<>',
  gt: '>',
  gte: '>=',
  lt: '<',
  lte: '<=',
  like: 'LIKE',
  ilike: 'ILIKE',
  match: '~',
  imatch: '~*',
  isdistinct: 'IS DISTINCT FROM',
  cs: '@>',
  cd: '<@',
  ov: '&&',
  sl: '<<',
  sr: '>>',
  nxl: '&>',
  nxr: '&<',
  adj: '-|-',
}

const FTS_SQL = {
  fts: 'to_tsquery',
  plfts: 'plainto_tsquery',
  phfts: 'phraseto_tsquery',
  wfts: 'websearch_to_tsquery',
}

const IS_SQL = {
  null: 'IS NULL',
  not_null: 'IS NOT NULL',
  true: 'IS TRUE',
  false: 'IS FALSE',
  unknown: 'IS UNKNOWN',
}

export function jsonPathSql(path: JsonStep[], params: Params): string {
  return path.map((step) => `${step.arrow}${params.add(step.key)}::${step.index ? 'int4' : 'text'}`).join('')
}

export function fieldSql(alias: string, field: Pick<FieldRef, 'name' | 'path'>, params: Params): string {
  const column = `${ident(alias)}.${ident(field.name)}`
  return field.path.length === 0 ? column : `(${column}${jsonPathSql(field.path, params)})`
}

/** Resolves a filter's field to SQL: a column of the level, or an embed's result for `other=is.null`. */
export type FieldResolver = (field: FieldRef, params: Params) => string

export function filterSql(node: FilterNode, resolve: FieldResolver, params: Params): string {
  if (node.kind === 'logic') {
    const joined = node.children
      .map((c) => filterSql(c, resolve, params))
      .join(node.operator === 'and' ? ' AND ' : ' OR ')
    return node.negated ? `NOT (${joined})` : `(${joined})`
  }
  const sql = conditionSql(node, resolve, params)
  return node.negated ? `NOT (${sql})` : sql
}

function likePattern(op: string, value: string): string {
  return op === 'like' || op === 'ilike' ? value.replace(/\*/g, '%') : value
}

function conditionSql(cond: Condition, resolve: FieldResolver, params: Params): string {
  const lhs = resolve(cond.field, params)
  const p: Predicate = cond.predicate
  switch (p.op) {
    case 'is':
      return `${lhs} ${IS_SQL[p.value]}`
    case 'in':
      return `${lhs} = ANY(${params.add(p.values)})`
    case 'fts':
    case 'plfts':
    case 'phfts':
    case 'wfts': {
      const config = p.config === null ? '' : `${params.add(p.config)}::regconfig, `
      return `${lhs} @@ ${FTS_SQL[p.op]}(${config}${params.add(p.value)})`
    }
    default: {
      const op = SIMPLE_SQL[p.op]
      if ('quantifier' in p)
        return `${lhs} ${op} ${p.quantifier.toUpperCase()}(${params.add(likePattern(p.op, p.value))})`
      return `${lhs} ${op} ${params.add(likePattern(p.op, p.value))}`
    }
  }
}
