/** The longest task title the board and the page accept. */
export const TASK_TITLE_MAX = 200

export type TitleEdit =
  { kind: 'required' } | { kind: 'tooLong' } | { kind: 'unchanged' } | { kind: 'save'; title: string }

/** What saving a typed title does: a blank or too long one is refused, an unchanged one writes nothing. */
export function titleEdit(stored: string, typed: string): TitleEdit {
  const title = typed.trim()
  if (!title) return { kind: 'required' }
  if (title.length > TASK_TITLE_MAX) return { kind: 'tooLong' }
  if (title === stored.trim()) return { kind: 'unchanged' }
  return { kind: 'save', title }
}

/** The description to write for a typed text (trimmed, null when empty), or undefined when it is the stored one. */
export function descriptionEdit(stored: string | null, typed: string): string | null | undefined {
  const description = typed.trim() || null
  return description === stored ? undefined : description
}

/** The due date written for a chosen day: its local midnight, or none. */
export function dueDateOf(day: Date | undefined): string | null {
  if (!day) return null
  return new Date(day.getFullYear(), day.getMonth(), day.getDate()).toISOString()
}
