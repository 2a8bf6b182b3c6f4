// Writes a checked rule back as formula text in one layout: keywords upper-case, one space around
// operators, equalities on a field that has a command written as that command (so the chip editor
// shows them as chips), actions separated by one space.
import type { AutomationAction, Condition } from './tree'

const EQUALITY_COMMANDS = {
  priority: 'priority',
  has_assignees: 'has_assignees',
  owner_id: 'owner',
  created_by: 'created_by',
} as const

const OPERATOR_TEXT = {
  '=': '=',
  '!=': '!=',
  '>=': '>=',
  '<=': '<=',
  '>': '>',
  '<': '<',
  is_null: 'IS NULL',
  is_not_null: 'IS NOT NULL',
} as const

export function printCondition(condition: Condition): string {
  switch (condition.kind) {
    case 'all':
      // AND binds tighter than OR, so only an OR inside an AND needs parentheses.
      return condition.of
        .map((c) => (c.kind === 'any' ? `(${printCondition(c)})` : printCondition(c)))
        .join(' AND ')
    case 'any':
      return condition.of.map(printCondition).join(' OR ')
    case 'compare': {
      const { field, operator, value } = condition
      if (value === undefined) return `${field} ${OPERATOR_TEXT[operator]}`
      if (operator === '=') return `/${EQUALITY_COMMANDS[field]}(${String(value)})`
      return `${field} ${OPERATOR_TEXT[operator]} ${String(value)}`
    }
  }
}

export function printAction(action: AutomationAction): string {
  switch (action.type) {
    case 'set_priority':
      return `/priority(${action.config.priority})`
    case 'set_due_date_offset':
      return `/due(${action.config.days > 0 ? '+' : ''}${action.config.days}d)`
    case 'assign_user':
      return `/assign(${action.config.user_id})`
    case 'assign_group':
      return `/group(${action.config.group_id})`
    case 'set_owner':
      return `/owner(${action.config.user_id})`
  }
}

export function printFormula(condition: Condition | null, actions: readonly AutomationAction[]): string {
  const then = actions.map(printAction).join(' ')
  return condition ? `IF(${printCondition(condition)}) THEN ${then}` : then
}
