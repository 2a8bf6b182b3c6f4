import type { FieldRef, OrderTerm } from './ast'
import { Cursor } from './cursor'
import { parseField, parseJsonPath } from './field'

/** Parses `order=a.desc.nullslast,other(b).asc,data->>k`. */
export function parseOrder(text: string): OrderTerm[] {
  const cur = new Cursor(text, 'order')
  const terms = [parseTerm(cur)]
  while (cur.eat(',')) terms.push(parseTerm(cur))
  if (!cur.done) cur.fail('"," or end of input')
  return terms
}

function parseTerm(cur: Cursor): OrderTerm {
  let relation: string | null = null
  let field: FieldRef
  const name = cur.name()
  if (cur.eat('(')) {
    relation = name
    field = parseField(cur)
    cur.expect(')')
  } else {
    field = { name, path: parseJsonPath(cur) }
  }
  let direction: OrderTerm['direction'] = null
  let nulls: OrderTerm['nulls'] = null
  while (cur.eat('.')) {
    const word = cur.identifier()
    if ((word === 'asc' || word === 'desc') && direction === null && nulls === null) direction = word
    else if (word === 'nullsfirst' && nulls === null) nulls = 'first'
    else if (word === 'nullslast' && nulls === null) nulls = 'last'
    else cur.fail('"asc", "desc", "nullsfirst" or "nullslast"')
  }
  return { relation, field, direction, nulls }
}

/** `columns="a","b"` and `on_conflict=a,b`: a plain list of column names. */
export function parseColumnList(text: string, what: string): string[] {
  const cur = new Cursor(text, what)
  const names = [cur.name('column name')]
  while (cur.eat(',')) names.push(cur.name('column name'))
  if (!cur.done) cur.fail('"," or end of input')
  return names
}
