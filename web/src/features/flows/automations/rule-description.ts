import type { AutomationRuleType } from '@tarmelo/automation-formula'
import type { TFunction } from 'i18next'
import { formatDueOffset, priorityName } from './formula-text'

const AUTOMATION_RULE_TYPES: readonly AutomationRuleType[] = [
  'set_priority',
  'set_due_date_offset',
  'assign_user',
  'assign_group',
  'set_owner',
]

export type RuleConfig = Record<string, unknown>

/** Light background, strong text (lighter in dark mode) and light border of each rule type. */
export const RULE_TYPE_STYLES: Record<AutomationRuleType, string> = {
  set_priority: 'bg-amber-500/10 text-amber-700 dark:text-amber-300 border-amber-500/20',
  set_due_date_offset: 'bg-blue-500/10 text-blue-700 dark:text-blue-300 border-blue-500/20',
  assign_user: 'bg-green-500/10 text-green-700 dark:text-green-300 border-green-500/20',
  assign_group: 'bg-purple-500/10 text-purple-700 dark:text-purple-300 border-purple-500/20',
  set_owner: 'bg-indigo-500/10 text-indigo-700 dark:text-indigo-300 border-indigo-500/20',
}

export function isRuleType(type: string): type is AutomationRuleType {
  return (AUTOMATION_RULE_TYPES as readonly string[]).includes(type)
}

export function ruleTypeStyle(type: string): string {
  return RULE_TYPE_STYLES[isRuleType(type) ? type : 'set_priority']
}

type NameOf = (id: string) => string | null | undefined

const idIn = (config: RuleConfig, key: string) => (typeof config[key] === 'string' ? config[key] : '')

/** A rule's sentence, such as "Set due date to 3 days ago" or "Assign to group "Design"". */
export function describeRule(
  t: TFunction,
  ruleType: string,
  config: RuleConfig,
  userName: NameOf,
  groupName: NameOf,
): string {
  switch (ruleType) {
    case 'set_priority':
      return t('automations.describe.priority', {
        name: priorityName(t, config.priority) ?? String(config.priority),
      })
    case 'set_due_date_offset': {
      const days = Number(config.days)
      if (days === 0) return t('automations.describe.dueToday')
      return days > 0
        ? t('automations.describe.dueAhead', { count: days })
        : t('automations.describe.dueAgo', { count: -days })
    }
    case 'assign_user': {
      const name = userName(idIn(config, 'user_id'))
      return name
        ? t('automations.describe.assignUser', { name })
        : t('automations.describe.assignUserUnnamed')
    }
    case 'assign_group': {
      const name = groupName(idIn(config, 'group_id'))
      return name
        ? t('automations.describe.assignGroup', { name })
        : t('automations.describe.assignGroupUnnamed')
    }
    case 'set_owner': {
      const name = userName(idIn(config, 'user_id'))
      return name ? t('automations.describe.setOwner', { name }) : t('automations.describe.setOwnerUnnamed')
    }
    default:
      return t('automations.describe.unknown')
  }
}

/** What a basic rule's chip reads: the sentence for people and groups, the type and a short value otherwise. */
export function basicChipText(
  t: TFunction,
  ruleType: string,
  config: RuleConfig,
  userName: NameOf,
  groupName: NameOf,
): string {
  if (ruleType === 'set_priority')
    return `${t('automations.ruleTypes.set_priority')}: ${priorityName(t, config.priority) ?? t('automations.chipValuePriority')}`
  if (ruleType === 'set_due_date_offset')
    return `${t('automations.ruleTypes.set_due_date_offset')}: ${formatDueOffset(t, Number(config.days))}`
  return describeRule(t, ruleType, config, userName, groupName)
}
