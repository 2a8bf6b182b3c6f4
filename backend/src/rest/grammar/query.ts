import type { FilterNode, OrderTerm, SelectItem } from './ast'
import { Cursor, GrammarError } from './cursor'
import { parseField } from './field'
import { parseFilterValue, parseLogicTree } from './filter'
import { parseColumnList, parseOrder } from './order'
import { parseSelect } from './select'

/** What the query string asks of one level of the result: the top level or an embed path. */
export interface LevelParams {
  filters: FilterNode[]
  order: OrderTerm[] | null
  limit: number | null
  offset: number | null
}

export interface ParsedQuery {
  select: SelectItem[]
  /** `columns=` of an insert or upsert. */
  columns: string[] | null
  onConflict: string[] | null
  /** Keyed by the embed path joined with ".", "" for the top level. */
  levels: Map<string, LevelParams>
  /** Parameters that are not part of the grammar (named arguments of a GET procedure call). */
  extra: Map<string, string>
}

const RESERVED = new Set(['select', 'columns', 'on_conflict', 'apikey'])

export function emptyLevel(): LevelParams {
  return { filters: [], order: null, limit: null, offset: null }
}

/** Splits a query string into its grammar parts; `isArgument` claims names for a procedure call. */
export function parseQuery(
  params: URLSearchParams,
  isArgument: (name: string) => boolean = () => false,
): ParsedQuery {
  const query: ParsedQuery = {
    select: [{ type: 'star' }],
    columns: null,
    onConflict: null,
    levels: new Map(),
    extra: new Map(),
  }
  const level = (path: string[]): LevelParams => {
    const key = path.join('.')
    let found = query.levels.get(key)
    if (!found) {
      found = emptyLevel()
      query.levels.set(key, found)
    }
    return found
  }
  for (const [key, value] of params) {
    if (key === 'select') query.select = parseSelect(value)
    else if (key === 'columns') query.columns = parseColumnList(value, 'columns parameter')
    else if (key === 'on_conflict') query.onConflict = parseColumnList(value, 'on_conflict parameter')
    else if (RESERVED.has(key)) continue
    else if (isArgument(key)) query.extra.set(key, value)
    else addLevelParam(key, value, level)
  }
  return query
}

function addLevelParam(key: string, value: string, level: (path: string[]) => LevelParams): void {
  const parts = key.split('.')
  const last = parts[parts.length - 1] ?? ''
  const beforeLast = parts[parts.length - 2]
  if ((last === 'or' || last === 'and') && beforeLast === 'not') {
    level(parts.slice(0, -2)).filters.push(parseLogicTree(`not.${last}`, value))
    return
  }
  const path = parts.slice(0, -1)
  switch (last) {
    case 'or':
    case 'and':
      level(path).filters.push(parseLogicTree(last, value))
      return
    case 'order':
      level(path).order = parseOrder(value)
      return
    case 'limit':
      level(path).limit = parseCount(value, 'limit parameter')
      return
    case 'offset':
      level(path).offset = parseCount(value, 'offset parameter')
      return
  }
  const cur = new Cursor(last, 'filter')
  const field = parseField(cur)
  if (!cur.done) cur.fail('"=" after the column name')
  level(path).filters.push(parseFilterValue(field, value))
}

function parseCount(value: string, what: string): number {
  if (!/^\d{1,15}$/.test(value)) {
    const bad = value.search(/\D/)
    throw new GrammarError(
      what,
      value,
      bad < 0 ? value.length : bad,
      `unexpected ${bad < 0 ? 'end of input' : `"${value[bad]}"`} expecting digit`,
    )
  }
  return Number(value)
}
