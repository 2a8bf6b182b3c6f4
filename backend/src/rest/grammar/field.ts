import type { FieldRef, JsonStep } from './ast'
import type { Cursor } from './cursor'

/** `name`, `"quoted name"`, then any `->key` / `->>key` / `->0` steps. */
export function parseField(cur: Cursor): FieldRef {
  const name = cur.name()
  return { name, path: parseJsonPath(cur) }
}

export function parseJsonPath(cur: Cursor): JsonStep[] {
  const path: JsonStep[] = []
  for (;;) {
    let arrow: JsonStep['arrow']
    if (cur.eat('->>')) arrow = '->>'
    else if (cur.eat('->')) arrow = '->'
    else return path
    const index = /^-?\d+/.exec(cur.text.slice(cur.pos))
    const after = cur.text[cur.pos + (index?.[0].length ?? 0)] ?? ''
    if (index && !/[\p{L}_$]/u.test(after)) {
      cur.pos += index[0].length
      path.push({ arrow, key: index[0], index: true })
    } else {
      path.push({ arrow, key: cur.name('json key'), index: false })
    }
  }
}

/** The name a JSON path answers under when no alias is given: its last key. */
export function fieldOutputName(field: FieldRef): string {
  const last = field.path[field.path.length - 1]
  return last ? last.key : field.name
}
