import type { TFunction } from 'i18next'
import { getMemberDisplayName, type RowWithMemberProfile } from '@/entities/profile/member-name'
import { parseDueOffset } from '@tarmelo/automation-formula'

export type ReferenceField = 'group' | 'assign' | 'owner' | 'priority' | 'due'

/** A problem in a formula the AI proposed, with what the person may pick instead. */
export interface FormulaReferenceIssue {
  formula: string
  invalidValue: string
  field: ReferenceField
  message: string
  availableOptions?: { id: string; name: string }[]
}

export type ReferenceGroup = { id: string; name: string }
export type ReferenceMember = RowWithMemberProfile & { user_id: string }

const COMMANDS: Record<ReferenceField, RegExp> = {
  group: /\/group\(([^)]+)\)/i,
  assign: /\/assign\(([^)]+)\)/i,
  owner: /\/owner\(([^)]+)\)/i,
  priority: /\/priority\(([^)]+)\)/i,
  due: /\/due\(([^)]+)\)/i,
}

const PRIORITY_VALUES = ['urgent', 'high', 'medium', 'low', '1', '2', '3', '4']
const PRIORITY_OPTIONS = ['Urgent', 'High', 'Medium', 'Low'].map((name) => ({ id: name, name }))

/**
 * The first unknown group, person, priority or due offset of a proposed formula, looking only at
 * each command's first occurrence, in the order group, assign, owner, priority, due.
 */
export function checkFormulaReferences(
  t: TFunction,
  formula: string,
  groups: readonly ReferenceGroup[],
  members: readonly ReferenceMember[],
): FormulaReferenceIssue | null {
  const valueOf = (field: ReferenceField) => COMMANDS[field].exec(formula)?.[1]
  const issue = (
    field: ReferenceField,
    value: string,
    message: string,
    options?: { id: string; name: string }[],
  ) => ({
    formula,
    invalidValue: value,
    field,
    message,
    ...(options ? { availableOptions: options } : {}),
  })
  const group = valueOf('group')
  if (
    group !== undefined &&
    !groups.some((g) => g.id === group || g.name.toLowerCase() === group.toLowerCase())
  )
    return issue(
      'group',
      group,
      t('automations.references.noGroup', { value: group }),
      groups.map((g) => ({ id: g.id, name: g.name })),
    )
  for (const field of ['assign', 'owner'] as const) {
    const person = valueOf(field)
    if (
      person !== undefined &&
      !members.some(
        (m) => m.user_id === person || m.kb_profiles?.full_name?.toLowerCase() === person.toLowerCase(),
      )
    )
      return issue(
        field,
        person,
        t('automations.references.noUser', { value: person }),
        members.map((m) => ({ id: m.user_id, name: getMemberDisplayName(m) })),
      )
  }
  const priority = valueOf('priority')
  if (priority !== undefined && !PRIORITY_VALUES.includes(priority.toLowerCase()))
    return issue(
      'priority',
      priority,
      t('automations.references.badPriority', { value: priority }),
      PRIORITY_OPTIONS,
    )
  const due = valueOf('due')
  if (due !== undefined) {
    const days = parseDueOffset(due)
    if (days === null || days < 0)
      return issue('due', due, t('automations.references.badDue', { value: due }))
  }
  return null
}

/** The formula with the first command of the issue's field carrying the chosen option's id. */
export function withChosenOption(issue: FormulaReferenceIssue, optionId: string): string {
  return issue.formula.replace(COMMANDS[issue.field], `/${issue.field}(${optionId})`)
}
