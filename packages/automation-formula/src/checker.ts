// Gives a syntax tree its meaning: known fields, operators that suit them, typed values, and the
// people and groups it names. Faults are collected with their lines, so one check shows them all.
import type { SyntaxCommand, SyntaxCondition, SyntaxFormula } from './parser'
import { parseDueOffset } from './due-offset'
import type { AutomationAction, ComparisonOperator, Condition, ConditionField, FormulaError } from './tree'
import {
  MAX_ACTIONS,
  MAX_CONDITION_TERMS,
  MAX_DUE_OFFSET_DAYS,
  UUID_PATTERN,
  priorityFromWord,
} from './vocabulary'

/** The workspace a formula is checked for; ids it does not know give warnings. */
export interface FormulaContext {
  userIds?: ReadonlySet<string>
  groupIds?: ReadonlySet<string>
}

export interface CheckResult {
  condition: Condition | null
  actions: AutomationAction[]
  errors: FormulaError[]
  warnings: { message: string }[]
  suggestions: string[]
}

const FIELDS: Record<ConditionField, readonly ComparisonOperator[]> = {
  priority: ['=', '!=', '>=', '<=', '>', '<', 'is_null', 'is_not_null'],
  owner_id: ['=', '!=', 'is_null', 'is_not_null'],
  created_by: ['=', '!=', 'is_null', 'is_not_null'],
  has_assignees: ['=', '!='],
}

// Commands inside a condition stand for an equality. "assign" is how the chip editor once wrote
// "Created by", so it keeps that meaning.
const CONDITION_COMMANDS: Record<string, ConditionField> = {
  priority: 'priority',
  has_assignees: 'has_assignees',
  owner: 'owner_id',
  owner_id: 'owner_id',
  created_by: 'created_by',
  assign: 'created_by',
}

const FIELD_LIST = 'priority, owner_id, created_by, has_assignees'
const ACTION_LIST = '/priority, /due, /assign, /group, /owner'
const OPERATOR_TEXT: Record<ComparisonOperator, string> = {
  '=': '=',
  '!=': '!=',
  '>=': '>=',
  '<=': '<=',
  '>': '>',
  '<': '<',
  is_null: 'IS NULL',
  is_not_null: 'IS NOT NULL',
}

class Checker {
  readonly errors: FormulaError[] = []
  readonly warnings: { message: string }[] = []
  readonly suggestions = new Set<string>()
  private terms = 0

  constructor(private readonly context: FormulaContext) {}

  condition(node: SyntaxCondition): Condition | null {
    if (node.kind === 'command' || node.kind === 'comparison') {
      this.terms += 1
      if (this.terms === MAX_CONDITION_TERMS + 1) {
        this.fail(`A condition holds at most ${MAX_CONDITION_TERMS} comparisons`, node.line)
      }
    }
    if (node.kind === 'command') {
      const field = CONDITION_COMMANDS[node.name]
      if (!field) {
        this.fail(`/${node.name}(...) cannot be used in a condition; compare ${FIELD_LIST}`, node.line)
        return null
      }
      return this.compare(field, '=', node.value, node.line)
    }
    if (node.kind === 'comparison') {
      if (!Object.hasOwn(FIELDS, node.field)) {
        this.fail(`Unknown field "${node.field}"`, node.line, `Conditions compare ${FIELD_LIST}`)
        return null
      }
      return this.compare(
        node.field as ConditionField,
        node.operator as ComparisonOperator,
        node.value,
        node.line,
      )
    }
    const kind = node.kind === 'and' ? 'all' : 'any'
    const of: Condition[] = []
    for (const item of node.items) {
      const checked = this.condition(item)
      // A AND (B AND C) is one list: the stored tree stays as flat as the formula reads.
      if (checked?.kind === kind) of.push(...checked.of)
      else if (checked) of.push(checked)
    }
    return { kind, of }
  }

  private compare(
    field: ConditionField,
    operator: ComparisonOperator,
    raw: string | undefined,
    line: number,
  ): Condition | null {
    if (!FIELDS[field].includes(operator)) {
      this.fail(`${field} cannot be compared with ${OPERATOR_TEXT[operator]}`, line)
      return null
    }
    if (operator === 'is_null' || operator === 'is_not_null') return { kind: 'compare', field, operator }
    if (raw === undefined) {
      this.fail(`${field} ${operator} needs a value`, line)
      return null
    }
    const value = this.conditionValue(field, raw, line)
    return value === null ? null : { kind: 'compare', field, operator, value }
  }

  private conditionValue(field: ConditionField, raw: string, line: number): number | boolean | string | null {
    switch (field) {
      case 'priority':
        return this.priority(raw, line)
      case 'has_assignees': {
        const word = raw.toLowerCase()
        if (word === 'true' || word === 'false') return word === 'true'
        this.fail(`has_assignees is true or false, not "${raw}"`, line)
        return null
      }
      case 'owner_id':
      case 'created_by':
        return this.user(raw, line)
    }
  }

  actions(commands: SyntaxCommand[]): AutomationAction[] {
    if (commands.length > MAX_ACTIONS) {
      this.fail(`A rule has at most ${MAX_ACTIONS} actions`, commands[MAX_ACTIONS]?.line)
    }
    const actions: AutomationAction[] = []
    const seen = new Set<string>()
    for (const command of commands) {
      const action = this.action(command)
      if (!action) continue
      // Several assignments add up; a second priority, due date or owner replaces the first.
      if (action.type !== 'assign_user' && action.type !== 'assign_group') {
        if (seen.has(action.type)) {
          this.warnings.push({ message: `/${command.name} is given twice; the last one applies` })
        }
        seen.add(action.type)
      }
      actions.push(action)
    }
    return actions
  }

  private action({ name, value, line }: SyntaxCommand): AutomationAction | null {
    switch (name) {
      case 'priority': {
        const priority = this.priority(value, line)
        return priority === null ? null : { type: 'set_priority', config: { priority } }
      }
      case 'due': {
        const days = parseDueOffset(value)
        if (days === null) {
          this.fail(
            `"${value}" is not a due offset`,
            line,
            'Due offsets read like 5d, +3, 1day, 0 or -2 days',
          )
          return null
        }
        if (Math.abs(days) > MAX_DUE_OFFSET_DAYS) {
          this.fail(`A due offset is at most ${MAX_DUE_OFFSET_DAYS} days either way`, line)
          return null
        }
        return { type: 'set_due_date_offset', config: { days } }
      }
      case 'assign':
      case 'owner': {
        const user = this.user(value, line)
        if (user === null) return null
        return { type: name === 'assign' ? 'assign_user' : 'set_owner', config: { user_id: user } }
      }
      case 'group': {
        if (!UUID_PATTERN.test(value)) {
          this.fail(`"${value}" is not a group id`, line, 'Pick the group from the /group menu')
          return null
        }
        const group = value.toLowerCase()
        if (this.context.groupIds && !this.context.groupIds.has(group)) {
          this.warnings.push({ message: `No group of this workspace has the id ${group}` })
        }
        return { type: 'assign_group', config: { group_id: group } }
      }
      default:
        this.fail(`Unknown action /${name}(...)`, line, `Actions are ${ACTION_LIST}`)
        return null
    }
  }

  private priority(raw: string, line: number): number | null {
    const priority = priorityFromWord(raw)
    if (priority !== undefined) return priority
    this.fail(`"${raw}" is not a priority`, line, 'Priorities are urgent, high, medium, low or 4 to 1')
    return null
  }

  private user(raw: string, line: number): string | null {
    if (!UUID_PATTERN.test(raw)) {
      this.fail(`"${raw}" is not a user id`, line, 'Pick people from the /assign or /owner menu')
      return null
    }
    const user = raw.toLowerCase()
    if (this.context.userIds && !this.context.userIds.has(user)) {
      this.warnings.push({ message: `No member of this workspace has the id ${user}` })
    }
    return user
  }

  private fail(message: string, line: number | undefined, suggestion?: string): void {
    this.errors.push(line === undefined ? { message } : { message, line })
    if (suggestion) this.suggestions.add(suggestion)
  }
}

export function checkFormula(formula: SyntaxFormula, context: FormulaContext = {}): CheckResult {
  const checker = new Checker(context)
  const condition = formula.condition ? checker.condition(formula.condition) : null
  const actions = checker.actions(formula.actions)
  return {
    condition: checker.errors.length > 0 ? null : condition,
    actions: checker.errors.length > 0 ? [] : actions,
    errors: checker.errors,
    warnings: checker.warnings,
    suggestions: [...checker.suggestions],
  }
}
