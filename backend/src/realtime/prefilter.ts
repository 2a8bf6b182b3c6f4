import type { ColumnInfo } from './catalog'
import type { FilterCondition } from './filter'

// Types whose equality is equality of a plain text form, so it can be told without the database.
const TEXT_TYPES = new Set(['text', 'varchar', 'name'])

/** The canonical text of a uuid in any of the spellings its input accepts, or null for none. */
function canonicalUuid(value: string): string | null {
  const bare = value.replace(/[{}-]/g, '').toLowerCase()
  return /^[0-9a-f]{32}$/.test(bare) ? bare : null
}

/** Whether `value` (a filter's) certainly differs from `cell` (the row's), or null when unsure. */
function differs(type: string, cell: unknown, value: string): boolean | null {
  if (cell === null || cell === undefined) return true
  if (typeof cell !== 'string') return null
  if (TEXT_TYPES.has(type)) return cell !== value
  if (type === 'uuid') {
    const wanted = canonicalUuid(value)
    return wanted === null ? null : canonicalUuid(cell) !== wanted
  }
  return null
}

/**
 * Whether the row certainly fails one of the filter's conditions, told from the row alone: a
 * subscriber filtered to another channel then costs no check in the database. Only equality and
 * `in` on text and uuid columns are judged here; everything else is left to the check.
 */
export function filterExcludes(
  conditions: readonly FilterCondition[],
  columns: readonly ColumnInfo[],
  row: Record<string, unknown> | null,
): boolean {
  if (!row) return false
  return conditions.some((cond) => {
    if (cond.negate || (cond.operator !== 'eq' && cond.operator !== 'in')) return false
    const column = columns.find((c) => c.name === cond.column)
    if (!column) return false
    const values = cond.operator === 'in' ? cond.values : [cond.value]
    const answers = values.map((value) => differs(column.type, row[cond.column], value))
    return answers.every((answer) => answer === true)
  })
}
