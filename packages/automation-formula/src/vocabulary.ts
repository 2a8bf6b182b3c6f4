/** Priority numbers and their names; 4 is the most urgent. */
export const PRIORITY_NAMES: Readonly<Record<number, string>> = {
  1: 'Low',
  2: 'Medium',
  3: 'High',
  4: 'Urgent',
}

/** Looked up with the lower-cased value. */
export const PRIORITY_WORDS: Readonly<Record<string, number>> = {
  urgent: 4,
  high: 3,
  medium: 2,
  low: 1,
  '4': 4,
  '3': 3,
  '2': 2,
  '1': 1,
}

export function priorityFromWord(word: string): number | undefined {
  return Object.hasOwn(PRIORITY_WORDS, word.toLowerCase()) ? PRIORITY_WORDS[word.toLowerCase()] : undefined
}

/** A formula longer than this is refused before it is read. */
export const MAX_FORMULA_LENGTH = 2000
/** Parentheses (IF( among them) nested deeper than this are refused; each may hold an OR of ANDs, two levels of the stored tree. */
export const MAX_CONDITION_DEPTH = 8
/** Comparisons in one condition and actions in one rule. */
export const MAX_CONDITION_TERMS = 50
export const MAX_ACTIONS = 20

export const UUID_PATTERN = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i

/** Ten years either way: further than that is a typing slip, and beyond any date the board shows. */
export const MAX_DUE_OFFSET_DAYS = 3650
