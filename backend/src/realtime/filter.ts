/**
 * A change filter as the client library writes it: `column=op.value`, several joined by commas.
 * Like the hosted service, only equality, comparisons and `in` are taken: a pattern checked
 * against every change would let one subscriber slow every other subscriber's deliveries.
 */
export type FilterOperator = 'eq' | 'neq' | 'lt' | 'lte' | 'gt' | 'gte' | 'in'

export type FilterCondition =
  | { column: string; operator: 'in'; negate: boolean; values: string[] }
  | { column: string; operator: Exclude<FilterOperator, 'in'>; negate: boolean; value: string }

export class FilterError extends Error {
  override name = 'FilterError'
}

const OPERATORS: ReadonlySet<string> = new Set<FilterOperator>(['eq', 'neq', 'lt', 'lte', 'gt', 'gte', 'in'])
// Operators other filter grammars know, refused by name so the reason is plain.
const REFUSED = new Set(['like', 'ilike', 'match', 'imatch', 'is', 'isdistinct'])

/** Splits at the commas that are outside double quotes and parentheses. */
function splitTopLevel(text: string): string[] {
  const parts: string[] = []
  let depth = 0
  let quoted = false
  let start = 0
  for (let i = 0; i < text.length; i++) {
    const ch = text[i]
    if (quoted) {
      if (ch === '\\') i++
      else if (ch === '"') quoted = false
    } else if (ch === '"') quoted = true
    else if (ch === '(') depth++
    else if (ch === ')') depth--
    else if (ch === ',' && depth === 0) {
      parts.push(text.slice(start, i))
      start = i + 1
    }
    if (depth < 0) throw new FilterError('unbalanced parentheses')
  }
  if (quoted) throw new FilterError('unterminated quote')
  if (depth !== 0) throw new FilterError('unbalanced parentheses')
  parts.push(text.slice(start))
  return parts
}

function unquote(value: string): string {
  if (!value.startsWith('"')) return value
  if (value.length < 2 || !value.endsWith('"')) throw new FilterError('unterminated quote')
  let out = ''
  for (let i = 1; i < value.length - 1; i++) {
    const ch = value[i]!
    if (ch === '\\') {
      i++
      if (i >= value.length - 1) throw new FilterError('dangling escape')
      out += value[i]
    } else if (ch === '"') throw new FilterError('quote inside a quoted value')
    else out += ch
  }
  return out
}

function parseCondition(text: string): FilterCondition {
  const eq = text.indexOf('=')
  if (eq <= 0) throw new FilterError(`expected column=operator.value in "${text}"`)
  const column = text.slice(0, eq)
  if (!/^[A-Za-z_][A-Za-z0-9_]*$/.test(column)) throw new FilterError(`invalid column name "${column}"`)
  let rest = text.slice(eq + 1)
  let negate = false
  if (rest.startsWith('not.')) {
    negate = true
    rest = rest.slice(4)
  }
  const dot = rest.indexOf('.')
  if (dot <= 0) throw new FilterError(`expected operator.value after "${column}="`)
  const operator = rest.slice(0, dot)
  const raw = rest.slice(dot + 1)
  if (REFUSED.has(operator)) {
    throw new FilterError(`operator "${operator}" is not supported; use eq, neq, lt, lte, gt, gte or in`)
  }
  if (!OPERATORS.has(operator)) throw new FilterError(`unsupported operator "${operator}"`)
  if (operator === 'in') {
    if (!raw.startsWith('(') || !raw.endsWith(')')) throw new FilterError('in expects a list in parentheses')
    const inner = raw.slice(1, -1)
    if (inner.trim() === '') throw new FilterError('in expects at least one value')
    return { column, operator, negate, values: splitTopLevel(inner).map(unquote) }
  }
  return { column, operator: operator as Exclude<FilterOperator, 'in'>, negate, value: unquote(raw) }
}

/** Parses a filter text; every condition must hold. */
export function parseFilter(text: string): FilterCondition[] {
  if (text.trim() === '') throw new FilterError('empty filter')
  return splitTopLevel(text).map(parseCondition)
}
