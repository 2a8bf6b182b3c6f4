// Turns a plain-English request into a formula without a model, from a fixed vocabulary: priority
// words, due-date phrases and the names of the workspace's members and groups. A phrase it does not
// know makes it say so rather than guess.
import {
  priorityFromWord,
  printFormula,
  type AutomationAction,
  type ComparisonOperator,
  type Condition,
} from '@tarmelo/automation-formula'

export interface NamedMember {
  id: string
  names: string[]
}

export interface NamedGroup {
  id: string
  name: string
}

export interface Vocabulary {
  members: NamedMember[]
  groups: NamedGroup[]
}

export type Generated = { formula: string } | { error: string }

const UNDERSTOOD =
  'I understand priorities (urgent, high, medium, low), due dates (today, tomorrow, in 3 days, next week), ' +
  "assignees (no assignees, has assignees), and the names of this workspace's members and groups."

class NotUnderstood extends Error {}

const PRIORITY = '(urgent|high|medium|low|[1-4])'
const COMPARISONS: [RegExp, ComparisonOperator][] = [
  [new RegExp(`^priority (?:is )?(?:at least|or higher than) ${PRIORITY}$`), '>='],
  [new RegExp(`^priority (?:is )?(?:at most|or lower than) ${PRIORITY}$`), '<='],
  [new RegExp(`^priority (?:is )?(?:above|higher than|more than) ${PRIORITY}$`), '>'],
  [new RegExp(`^priority (?:is )?(?:below|lower than|less than) ${PRIORITY}$`), '<'],
  [new RegExp(`^priority (?:is not|isn't) ${PRIORITY}$`), '!='],
  [new RegExp(`^(?:priority (?:is )?|(?:it|the task|the card) is )${PRIORITY}(?: priority)?$`), '='],
]

function clean(text: string): string {
  return text
    .toLowerCase()
    .replace(/[.!?]+$/, '')
    .replace(/\s+/g, ' ')
    .trim()
}

function priorityOf(word: string): number {
  const priority = priorityFromWord(word)
  if (priority === undefined) throw new NotUnderstood(word)
  return priority
}

function member(vocabulary: Vocabulary, name: string): string | undefined {
  const wanted = name.replace(/^(?:the )?(?:user |member )?/, '')
  const found = vocabulary.members.filter((m) => m.names.some((n) => n.toLowerCase() === wanted))
  if (found.length === 1) return found[0]?.id
  // A first name alone, when only one member has it.
  const byFirst = vocabulary.members.filter((m) =>
    m.names.some((n) => n.toLowerCase().split(' ')[0] === wanted),
  )
  return byFirst.length === 1 ? byFirst[0]?.id : undefined
}

function group(vocabulary: Vocabulary, name: string): string | undefined {
  const wanted = name.replace(/^(?:the )?(?:group |team )?/, '').replace(/ (?:group|team)$/, '')
  return vocabulary.groups.find((g) => g.name.toLowerCase() === wanted)?.id
}

function condition(phrase: string, vocabulary: Vocabulary): Condition {
  for (const [pattern, operator] of COMPARISONS) {
    const match = pattern.exec(phrase)
    if (match?.[1]) return { kind: 'compare', field: 'priority', operator, value: priorityOf(match[1]) }
  }
  if (/^(?:it |the task |the card )?has no priority$|^priority is (?:empty|not set|none)$/.test(phrase)) {
    return { kind: 'compare', field: 'priority', operator: 'is_null' }
  }
  if (
    /^(?:it |the task |the card )?(?:has no assignees|is unassigned|is not assigned|has nobody assigned)$/.test(
      phrase,
    )
  ) {
    return { kind: 'compare', field: 'has_assignees', operator: '=', value: false }
  }
  if (/^(?:it |the task |the card )?(?:has assignees|is assigned|has someone assigned)$/.test(phrase)) {
    return { kind: 'compare', field: 'has_assignees', operator: '=', value: true }
  }
  if (/^(?:it |the task |the card )?has no owner$/.test(phrase)) {
    return { kind: 'compare', field: 'owner_id', operator: 'is_null' }
  }
  const person =
    /^(?:it |the task |the card )?(?:(?:was |is )?created by|(?:is )?owned by|the owner is|owner is) (.+)$/.exec(
      phrase,
    )
  if (person?.[1]) {
    const id = member(vocabulary, person[1])
    if (!id) throw new NotUnderstood(person[1])
    return {
      kind: 'compare',
      field: /created/.test(phrase) ? 'created_by' : 'owner_id',
      operator: '=',
      value: id,
    }
  }
  throw new NotUnderstood(phrase)
}

function dueDays(phrase: string): number | undefined {
  const when =
    /^(?:set )?(?:the )?(?:due(?: date)?|deadline)(?: to| on| for|:)? (.+)$|^(?:make it )?due (.+)$/.exec(
      phrase,
    )
  const text = when?.[1] ?? when?.[2]
  if (!text) return undefined
  const fixed: Record<string, number> = {
    today: 0,
    tomorrow: 1,
    yesterday: -1,
    'next week': 7,
    'in a week': 7,
  }
  if (Object.hasOwn(fixed, text)) return fixed[text]
  const span = /^in (\d+) (day|days|week|weeks)$|^(\d+) (day|days|week|weeks) from now$/.exec(text)
  const count = span?.[1] ?? span?.[3]
  const unit = span?.[2] ?? span?.[4]
  if (!count || !unit) throw new NotUnderstood(text)
  return Number(count) * (unit.startsWith('week') ? 7 : 1)
}

function action(phrase: string, vocabulary: Vocabulary): AutomationAction {
  const priority = new RegExp(
    `^(?:set (?:the )?priority to|make it|mark it(?: as)?|priority) ${PRIORITY}(?: priority)?$`,
  ).exec(phrase)
  if (priority?.[1]) return { type: 'set_priority', config: { priority: priorityOf(priority[1]) } }
  const days = dueDays(phrase)
  if (days !== undefined) return { type: 'set_due_date_offset', config: { days } }
  const owner = /^(?:make (.+?) (?:the )?owner|set (?:the )?owner to (.+))$/.exec(phrase)
  const ownerName = owner?.[1] ?? owner?.[2]
  if (ownerName) {
    const id = member(vocabulary, ownerName)
    if (!id) throw new NotUnderstood(ownerName)
    return { type: 'set_owner', config: { user_id: id } }
  }
  const assign = /^(?:assign|give)(?: it| the task| the card)?(?: to)? (.+)$/.exec(phrase)
  if (assign?.[1]) {
    const groupId = group(vocabulary, assign[1])
    if (groupId && !/^(?:the )?(?:user|member) /.test(assign[1]))
      return { type: 'assign_group', config: { group_id: groupId } }
    const userId = member(vocabulary, assign[1])
    if (userId) return { type: 'assign_user', config: { user_id: userId } }
    throw new NotUnderstood(assign[1])
  }
  throw new NotUnderstood(phrase)
}

/** The non-empty parts of a list such as "a, b and c". */
function parts(text: string, separator: RegExp): string[] {
  return text
    .split(separator)
    .map((p) => p.trim())
    .filter(Boolean)
}

export function generateOffline(request: string, vocabulary: Vocabulary): Generated {
  const text = clean(request)
  if (!text)
    return {
      error:
        'Describe what the rule should do, for example "When priority is urgent, set due date to tomorrow".',
    }
  const rule = /^(?:when|if|whenever) (.+?)(?:,? then |, )(.+)$/.exec(text)
  try {
    const when = rule?.[1]
    const conditions = when ? parts(when, / and /).map((p) => condition(p, vocabulary)) : []
    const actions = parts(rule?.[2] ?? text, /,? and |, | then /).map((p) => action(p, vocabulary))
    const tree: Condition | null =
      conditions.length === 0
        ? null
        : conditions.length === 1
          ? (conditions[0] ?? null)
          : { kind: 'all', of: conditions }
    return { formula: printFormula(tree, actions) }
  } catch (error) {
    if (!(error instanceof NotUnderstood)) throw error
    return { error: `I could not turn "${error.message}" into a formula. ${UNDERSTOOD}` }
  }
}
