import type { EmbedItem, SelectItem } from './ast'
import { Cursor, MAX_NESTING } from './cursor'
import { parseJsonPath } from './field'

/** Parses the `select` parameter: columns, aliases, casts, JSON paths, embeds with hints. */
export function parseSelect(text: string): SelectItem[] {
  const cur = new Cursor(text, 'select parameter')
  if (cur.done) return []
  const items = parseItems(cur, 0)
  if (!cur.done) cur.fail('"," or end of input')
  return items
}

function parseItems(cur: Cursor, depth: number): SelectItem[] {
  if (depth > MAX_NESTING) cur.fail('less nesting')
  // Spaces around items are allowed, as a hand-written query string may have them.
  const item = () => {
    cur.skipSpaces()
    const parsed = parseItem(cur, depth)
    cur.skipSpaces()
    return parsed
  }
  const items = [item()]
  while (cur.eat(',')) items.push(item())
  return items
}

function parseItem(cur: Cursor, depth: number): SelectItem {
  if (cur.eat('*')) return { type: 'star' }
  if (cur.eat('...')) return parseEmbed(cur, cur.name('embedded resource'), null, true, depth)
  let name = cur.name('field name (* or [a..z0..9_$])')
  let alias: string | null = null
  if (cur.peek() === ':' && cur.peek(1) !== ':') {
    cur.pos += 1
    alias = name
    if (cur.eat('...')) cur.fail('field name (spread takes no alias)')
    name = cur.name('field name')
  }
  if (name === 'count' && cur.eat('()')) return { type: 'count', alias }
  const afterName = cur.pos
  cur.skipSpaces()
  if (cur.peek() === '(' || cur.peek() === '!') return parseEmbed(cur, name, alias, false, depth)
  cur.pos = afterName
  const path = parseJsonPath(cur)
  let cast: string | null = null
  if (cur.eat('::')) {
    cast = cur.identifier()
    if (cast === null) cur.fail('type name')
    if (cur.eat('[]')) cast += '[]'
  }
  return { type: 'column', field: { name, path }, alias, cast }
}

function parseEmbed(
  cur: Cursor,
  name: string,
  alias: string | null,
  spread: boolean,
  depth: number,
): EmbedItem {
  let hint: string | null = null
  let join: EmbedItem['join'] = 'left'
  while (cur.eat('!')) {
    const word = cur.name('hint, "inner" or "left"')
    if (word === 'inner' || word === 'left') join = word
    else if (hint === null) hint = word
    else cur.fail('"inner" or "left"')
  }
  cur.skipSpaces()
  cur.expect('(')
  let children: SelectItem[] = []
  if (!cur.eat(')')) {
    children = parseItems(cur, depth + 1)
    cur.expect(')', '"," or ")"')
  }
  return { type: 'embed', name, alias, hint, join, spread, children }
}
