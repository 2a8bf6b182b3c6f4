import type { TFunction } from 'i18next'
import { parseDueOffset } from '@tarmelo/automation-formula'
import { formatDueOffset, priorityName, priorityOf } from './formula-text'

/** A piece of a stored formula as the rule list shows it: plain text, or a chip of a command or comparison. */
export type FormulaSegment = { kind: 'text'; text: string } | { kind: 'chip'; type: string; text: string }

// The slash is optional; a word character right before the name keeps it text. The commands the
// condition editor writes are listed too, so they read as chips rather than as raw text.
const COMMAND = /\/?(?<!\w)(priority|due|assign|group|owner_id|owner|has_assignees|created_by)\(([^)]+)\)/gi
const COMPARISON =
  /\b(priority|owner_id|created_by|has_assignees)\s*(IS\s+NOT\s+NULL|IS\s+NULL|!=|>=|<=|=|>|<)\s*(\w+)?/gi

const yesNo = (t: TFunction, value: string) =>
  value.toLowerCase() === 'true' ? t('automations.chips.yes') : t('automations.chips.no')

function commandText(t: TFunction, type: string, value: string): string {
  const label = t(`automations.chips.${type as 'priority'}`)
  switch (type) {
    case 'priority':
      return `${label}: ${priorityName(t, priorityOf(value)) ?? value}`
    case 'due': {
      const days = parseDueOffset(value)
      return `${label}: ${days === null ? value : formatDueOffset(t, days)}`
    }
    case 'has_assignees':
      return `${label}: ${yesNo(t, value)}`
    default:
      return `${label}: ${value}`
  }
}

function comparisonText(t: TFunction, field: string, operator: string, value: string | undefined): string {
  const parts = [t(`automations.chips.${field as 'priority'}`), operator.toUpperCase().replace(/\s+/g, ' ')]
  if (value !== undefined)
    parts.push(
      field === 'priority'
        ? (priorityName(t, priorityOf(value)) ?? value)
        : field === 'has_assignees'
          ? yesNo(t, value)
          : value,
    )
  return parts.join(' ')
}

function splitBy(
  text: string,
  pattern: RegExp,
  chip: (match: RegExpExecArray) => FormulaSegment,
): FormulaSegment[] {
  const segments: FormulaSegment[] = []
  let last = 0
  for (const match of text.matchAll(pattern)) {
    if (match.index > last) segments.push({ kind: 'text', text: text.slice(last, match.index) })
    segments.push(chip(match))
    last = match.index + match[0].length
  }
  if (last < text.length) segments.push({ kind: 'text', text: text.slice(last) })
  return segments
}

/** A formula cut into text and chips: commands first, then comparisons in the text between them. */
export function formulaSegments(t: TFunction, formula: string): FormulaSegment[] {
  return splitBy(formula, COMMAND, ([, name = '', value = '']) => ({
    kind: 'chip',
    type: name.toLowerCase(),
    text: commandText(t, name.toLowerCase(), value),
  })).flatMap((segment) =>
    segment.kind === 'chip'
      ? [segment]
      : splitBy(segment.text, COMPARISON, ([, field = '', operator = '', value]) => ({
          kind: 'chip',
          type: field.toLowerCase(),
          text: comparisonText(t, field.toLowerCase(), operator, value),
        })),
  )
}
