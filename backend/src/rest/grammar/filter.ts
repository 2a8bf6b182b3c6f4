import {
  FTS_OPERATORS,
  QUANTIFIABLE_OPERATORS,
  SIMPLE_OPERATORS,
  type Condition,
  type FieldRef,
  type FilterNode,
  type FtsOperator,
  type IsValue,
  type LogicTree,
  type Predicate,
  type SimpleOperator,
} from './ast'
import { Cursor, MAX_NESTING } from './cursor'
import { parseField } from './field'

const SIMPLE = new Set<string>(SIMPLE_OPERATORS)
const QUANTIFIABLE = new Set<string>(QUANTIFIABLE_OPERATORS)
const FTS = new Set<string>(FTS_OPERATORS)
const IS_VALUES = new Set<string>(['null', 'not_null', 'true', 'false', 'unknown'])
const OPERATOR_LIST = 'operator (eq, gt, ...)'

/** Where a value ends: at the end of the parameter, or inside a logic tree at `,` / `)`. */
type ValueMode = 'rest' | 'tree'

/** Parses a column filter's value, e.g. `not.in.(1,2)` for `?id=not.in.(1,2)`. */
export function parseFilterValue(field: FieldRef, text: string): Condition {
  const cur = new Cursor(text, 'filter')
  const condition = parseCondition(cur, field, 'rest')
  if (!cur.done) cur.fail('end of input')
  return condition
}

/** Parses `or=(…)` / `and=(…)` / `not.or=(…)`; `key` is the parameter's name without its embed path. */
export function parseLogicTree(key: 'and' | 'or' | 'not.and' | 'not.or', text: string): LogicTree {
  const cur = new Cursor(text, 'logic tree')
  const negated = key.startsWith('not.')
  const operator = negated ? (key.slice(4) as 'and' | 'or') : (key as 'and' | 'or')
  cur.expect('(')
  const children = parseTreeItems(cur, 0)
  cur.expect(')', '"," or ")"')
  if (!cur.done) cur.fail('end of input')
  return { kind: 'logic', negated, operator, children }
}

function parseTreeItems(cur: Cursor, depth: number): FilterNode[] {
  if (depth > MAX_NESTING) cur.fail('less nesting')
  const items = [parseTreeItem(cur, depth)]
  while (cur.eat(',')) items.push(parseTreeItem(cur, depth))
  return items
}

function parseTreeItem(cur: Cursor, depth: number): FilterNode {
  const start = cur.pos
  const negated = cur.eat('not.')
  for (const operator of ['and', 'or'] as const) {
    if (cur.eat(`${operator}(`)) {
      const children = parseTreeItems(cur, depth + 1)
      cur.expect(')', '"," or ")"')
      return { kind: 'logic', negated, operator, children }
    }
  }
  // `not` may also be a column's name: `not.eq.1`.
  if (negated) cur.pos = start
  const field = parseField(cur)
  cur.expect('.', '"." then an operator')
  return parseCondition(cur, field, 'tree')
}

function parseCondition(cur: Cursor, field: FieldRef, mode: ValueMode): Condition {
  let negated = false
  let op = cur.identifier()
  if (op === 'not' && cur.eat('.')) {
    negated = true
    op = cur.identifier()
  }
  if (op === null) cur.fail(OPERATOR_LIST)
  return { kind: 'condition', negated, field, predicate: parsePredicate(cur, op, mode) }
}

function parsePredicate(cur: Cursor, op: string, mode: ValueMode): Predicate {
  if (op === 'is') {
    cur.expect('.')
    const word = (cur.identifier() ?? '').toLowerCase()
    if (!IS_VALUES.has(word)) cur.fail('null, not_null, true, false or unknown')
    return { op: 'is', value: word as IsValue }
  }
  if (op === 'in') {
    cur.expect('.')
    return { op: 'in', values: parseList(cur) }
  }
  if (FTS.has(op)) {
    let config: string | null = null
    if (cur.eat('(')) {
      config = cur.name('text search configuration')
      cur.expect(')')
    }
    cur.expect('.')
    return { op: op as FtsOperator, config, value: parseValue(cur, mode) }
  }
  if (!SIMPLE.has(op)) {
    cur.pos -= op.length
    cur.fail(OPERATOR_LIST)
  }
  if (QUANTIFIABLE.has(op) && cur.eat('(')) {
    const word = cur.identifier()
    if (word !== 'any' && word !== 'all') cur.fail('"any" or "all"')
    cur.expect(')')
    cur.expect('.')
    if (cur.peek() !== '{') cur.fail('a list in braces ({a,b})')
    return { op: op as SimpleOperator, quantifier: word, value: parseBraced(cur) }
  }
  cur.expect('.')
  return { op: op as SimpleOperator, value: parseValue(cur, mode) }
}

function parseValue(cur: Cursor, mode: ValueMode): string {
  if (mode === 'rest') {
    const value = cur.text.slice(cur.pos)
    cur.pos = cur.text.length
    return value
  }
  const quoted = cur.quoted()
  if (quoted !== null) return quoted
  if (cur.peek() === '{') return parseBraced(cur)
  const start = cur.pos
  while (!cur.done && cur.peek() !== ',' && cur.peek() !== ')') cur.pos += 1
  return cur.text.slice(start, cur.pos)
}

/** `{...}` as written (an array or range literal the database parses), without nested braces. */
function parseBraced(cur: Cursor): string {
  const start = cur.pos
  cur.expect('{')
  while (!cur.done && cur.peek() !== '}') {
    if (cur.peek() === '{') cur.fail('"}"')
    if (cur.peek() === '"') cur.quoted()
    else cur.pos += 1
  }
  cur.expect('}')
  return cur.text.slice(start, cur.pos)
}

/** `(a,"b,c",d)` → ['a', 'b,c', 'd']. */
function parseList(cur: Cursor): string[] {
  cur.expect('(', '"(" to open the list')
  const values: string[] = []
  if (cur.eat(')')) return values
  for (;;) {
    const quoted = cur.quoted()
    if (quoted !== null) {
      values.push(quoted)
    } else {
      const start = cur.pos
      while (!cur.done && cur.peek() !== ',' && cur.peek() !== ')') cur.pos += 1
      values.push(cur.text.slice(start, cur.pos))
    }
    if (cur.eat(')')) return values
    cur.expect(',', '"," or ")"')
  }
}
