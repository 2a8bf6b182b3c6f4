import { FunctionError } from '../../src/functions/define'

export const MIN_DESCRIPTION_CHARS = 10
export const MIN_COLUMNS = 3
export const MAX_COLUMNS = 7
export const MAX_COLUMN_NAME_CHARS = 50

/**
 * Stages of a work process in the order work passes them, each with the word stems that name it.
 * A description picks the stages it mentions; the order stays the process's own.
 */
const STAGES: { column: string; stems: string[] }[] = [
  { column: 'Backlog', stems: ['backlog', 'idea', 'wish', 'someday'] },
  {
    column: 'Inbox',
    stems: ['come in', 'comes in', 'incoming', 'inbox', 'receiv', 'submit', 'request', 'ticket', 'lead'],
  },
  { column: 'Triage', stems: ['triag', 'sort', 'qualif', 'screen', 'prioriti'] },
  { column: 'Planned', stems: ['plan', 'schedul', 'assign', 'estimat', 'spec'] },
  { column: 'Design', stems: ['design', 'mockup', 'sketch', 'draft', 'writ'] },
  {
    column: 'In Progress',
    stems: ['work', 'progress', 'develop', 'build', 'implement', 'cook', 'prepar', 'produc'],
  },
  { column: 'Waiting', stems: ['wait', 'block', 'on hold', 'pending', 'customer repl'] },
  { column: 'Review', stems: ['review', 'check', 'approv', 'proofread', 'edit'] },
  { column: 'Testing', stems: ['test', ' qa', 'verif', 'quality'] },
  { column: 'Ready', stems: ['ready', 'stag', 'pack'] },
  { column: 'Shipped', stems: ['ship', 'deliver', 'deploy', 'release', 'publish', 'launch', 'send', 'sent'] },
  { column: 'Invoiced', stems: ['invoic', 'bill', 'paid', 'payment'] },
  { column: 'Done', stems: ['done', 'close', 'complet', 'finish', 'resolv', 'archiv'] },
]

export function checkDescription(description: unknown): string {
  if (typeof description !== 'string') throw new FunctionError(400, 'description must be a text')
  const trimmed = description.trim()
  if (trimmed.length < MIN_DESCRIPTION_CHARS) {
    throw new FunctionError(400, `Describe the workflow in at least ${MIN_DESCRIPTION_CHARS} characters`)
  }
  return trimmed
}

/**
 * Columns for a description from the fixed stage vocabulary: 3 to 7, in the process's order. A
 * description that names fewer stages still gets a board that runs from start to end.
 */
export function suggestColumns(description: string): string[] {
  const text = ` ${description.toLowerCase()} `
  let columns = STAGES.filter((stage) => stage.stems.some((stem) => text.includes(stem))).map((s) => s.column)
  if (columns.length < MIN_COLUMNS) {
    const wanted = new Set([...columns, 'In Progress', 'Done'])
    columns = STAGES.map((stage) => stage.column).filter((name) => wanted.has(name))
    if (columns.length < MIN_COLUMNS) columns.unshift('To Do')
  }
  if (columns.length > MAX_COLUMNS) {
    // Keep the ends of the process and its first stages in between.
    columns = [...columns.slice(0, MAX_COLUMNS - 1), columns.at(-1)!]
  }
  return columns
}

const LIST_ITEM = /^\s*(?:[-*•]|\d+[.)])\s*/

/** A model's list of names, one per line or as a JSON array, kept only when it is a usable set. */
export function parseColumnNames(text: string): string[] | null {
  let names: unknown
  const json = /\[[\s\S]*\]/.exec(text)?.[0]
  try {
    names = json ? JSON.parse(json) : null
  } catch {
    names = null
  }
  if (!Array.isArray(names)) {
    const lines = text.split('\n').filter((line) => line.trim())
    // A list among other words: only its items are names.
    const items = lines.filter((line) => LIST_ITEM.test(line))
    names = (items.length ? items : lines).map((line) => line.replace(LIST_ITEM, '').trim())
  }
  const list = (names as unknown[])
    .filter((n): n is string => typeof n === 'string')
    .map((n) => n.trim())
    .filter((n) => n.length >= 1 && n.length <= MAX_COLUMN_NAME_CHARS)
    .slice(0, MAX_COLUMNS)
  return list.length >= MIN_COLUMNS ? list : null
}
