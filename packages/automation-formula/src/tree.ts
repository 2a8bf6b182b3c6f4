// The checked form of a rule, as it is stored with an advanced rule (`parsedCondition`) and read by
// the backend's rule runner. Values are already typed: priorities are numbers, has_assignees a
// boolean, people and groups uuids.

export type ConditionField = 'priority' | 'owner_id' | 'created_by' | 'has_assignees'

export type ComparisonOperator = '=' | '!=' | '>=' | '<=' | '>' | '<' | 'is_null' | 'is_not_null'

export type Condition =
  | { kind: 'all'; of: Condition[] }
  | { kind: 'any'; of: Condition[] }
  | {
      kind: 'compare'
      field: ConditionField
      operator: ComparisonOperator
      value?: number | boolean | string
    }

export type AutomationAction =
  | { type: 'set_priority'; config: { priority: number } }
  | { type: 'set_due_date_offset'; config: { days: number } }
  | { type: 'assign_user'; config: { user_id: string } }
  | { type: 'assign_group'; config: { group_id: string } }
  | { type: 'set_owner'; config: { user_id: string } }

export type AutomationRuleType = AutomationAction['type']

/** What an advanced rule stores as its condition: the condition tree and every action. */
export interface StoredRule {
  when: Condition
  then: AutomationAction[]
}

export interface FormulaError {
  message: string
  line?: number
}
