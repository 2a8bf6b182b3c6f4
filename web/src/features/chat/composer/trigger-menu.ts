/** An open "/" or "@" menu: where its filter starts (just after the trigger) and the filter. */
export interface MenuTrigger {
  start: number
  filter: string
}

/** After a change: the trigger typed just before the caret opens a menu when it starts a word. */
export function openedTrigger(text: string, caret: number, char: '/' | '@'): number | null {
  if (caret < 1 || text[caret - 1] !== char) return null
  const before = caret >= 2 ? text[caret - 2] : undefined
  return before === undefined || before === '\n' || before === ' ' || before === '\t' ? caret : null
}

/** The open menu's filter, or null once the trigger is gone, the caret left it or a blank ended it. */
export function followTrigger(
  text: string,
  caret: number,
  start: number,
  char: '/' | '@',
): MenuTrigger | null {
  if (start < 1 || text[start - 1] !== char || caret < start) return null
  const filter = text.slice(start, caret)
  return /[\s]/.test(filter) ? null : { start, filter }
}

/** Replaces the trigger and filter with the inserted text; answers the new text and caret. */
export function replaceTrigger(
  text: string,
  trigger: MenuTrigger,
  insert: string,
): { text: string; caret: number } {
  const from = trigger.start - 1
  const to = trigger.start + trigger.filter.length
  return { text: text.slice(0, from) + insert + text.slice(to), caret: from + insert.length }
}

/** Puts the trigger at the caret, with a blank first when it would touch a word. */
export function insertTrigger(text: string, caret: number, char: '/' | '@'): { text: string; caret: number } {
  const before = caret > 0 ? text[caret - 1] : undefined
  const insert = before === undefined || /\s/.test(before) ? char : ` ${char}`
  return { text: text.slice(0, caret) + insert + text.slice(caret), caret: caret + insert.length }
}

/** Moves a selection over the rows shown, wrapping at both ends. */
export function moveSelection(index: number, delta: 1 | -1, count: number): number {
  if (count === 0) return 0
  return (index + delta + count) % count
}
