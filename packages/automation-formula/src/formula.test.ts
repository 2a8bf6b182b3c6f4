import { describe, expect, it } from 'vitest'
import { printFormula } from './printer'
import type { AutomationAction, Condition } from './tree'
import { prettifyFormula, validateFormula } from './validate'

const ANN = '0b7c1d2e-3f40-4a5b-8c6d-7e8f90a1b2c3'
const BOB = '1c8d2e3f-4051-4b6c-9d7e-8f90a1b2c3d4'
const TEAM = '2d9e3f40-5162-4c7d-ae8f-90a1b2c3d4e5'

const cmp = (field: string, operator: string, value?: number | boolean | string) =>
  ({ kind: 'compare', field, operator, ...(value === undefined ? {} : { value }) }) as Condition

describe('a valid formula reads as its rule', () => {
  const high: AutomationAction = { type: 'set_priority', config: { priority: 3 } }
  it.each<[string, Condition | null, AutomationAction[]]>([
    ['/priority(high)', null, [high]],
    ['IF(priority >= 3) THEN /priority(HIGH)', cmp('priority', '>=', 3), [high]],
    ...(['=', '!=', '>=', '<=', '>', '<'] as const).map((op): [string, Condition, AutomationAction[]] => [
      `IF(priority ${op} low) THEN /priority(3)`,
      cmp('priority', op, 1),
      [high],
    ]),
    ['IF(priority is   not\n null) THEN /priority(3)', cmp('priority', 'is_not_null'), [high]],
    ['iF(PRIORITY Is NuLl)then /priority(3)', cmp('priority', 'is_null'), [high]],
    [`IF(owner_id != ${ANN}) THEN /priority(3)`, cmp('owner_id', '!=', ANN), [high]],
    [`IF(created_by = ${ANN.toUpperCase()}) THEN /priority(3)`, cmp('created_by', '=', ANN), [high]],
    ['IF(has_assignees = FALSE) THEN /priority(3)', cmp('has_assignees', '=', false), [high]],
    // Commands inside a condition are equalities; "assign" is the editor's "Created by".
    ['IF(/priority(urgent)) THEN /priority(3)', cmp('priority', '=', 4), [high]],
    ['IF(/has_assignees(true)) THEN /priority(3)', cmp('has_assignees', '=', true), [high]],
    [
      `IF(/owner(${ANN}) or /owner_id(${BOB})) THEN /priority(3)`,
      { kind: 'any', of: [cmp('owner_id', '=', ANN), cmp('owner_id', '=', BOB)] },
      [high],
    ],
    [`IF(/assign(${ANN})) THEN /priority(3)`, cmp('created_by', '=', ANN), [high]],
    [`IF(/created_by(${ANN})) THEN /priority(3)`, cmp('created_by', '=', ANN), [high]],
    // AND binds tighter than OR; parentheses group; nested lists of one kind are one list.
    [
      'IF(priority = 1 OR priority = 2 AND has_assignees = true) THEN /priority(3)',
      {
        kind: 'any',
        of: [
          cmp('priority', '=', 1),
          { kind: 'all', of: [cmp('priority', '=', 2), cmp('has_assignees', '=', true)] },
        ],
      },
      [high],
    ],
    [
      'IF((priority = 1 OR priority = 2) AND (owner_id IS NULL AND (has_assignees = false))) THEN /priority(3)',
      {
        kind: 'all',
        of: [
          { kind: 'any', of: [cmp('priority', '=', 1), cmp('priority', '=', 2)] },
          cmp('owner_id', 'is_null'),
          cmp('has_assignees', '=', false),
        ],
      },
      [high],
    ],
    [
      `IF(priority=4) THEN /priority(1) /due(+5 days), /due(-3d)\n/assign(${ANN}) /group(${TEAM}) /owner(${BOB})`,
      cmp('priority', '=', 4),
      [
        { type: 'set_priority', config: { priority: 1 } },
        { type: 'set_due_date_offset', config: { days: 5 } },
        { type: 'set_due_date_offset', config: { days: -3 } },
        { type: 'assign_user', config: { user_id: ANN } },
        { type: 'assign_group', config: { group_id: TEAM } },
        { type: 'set_owner', config: { user_id: BOB } },
      ],
    ],
  ])('%s', (formula, condition, actions) => {
    const result = validateFormula(formula)
    expect(result.errors).toEqual([])
    expect(result.valid).toBe(true)
    expect(result.parsedActions).toEqual(actions)
    expect(result.parsedCondition).toEqual(condition ? { when: condition, then: actions } : null)
  })
})

describe('an invalid formula names its fault and line', () => {
  it.each<[string, RegExp, number | undefined]>([
    ['', /at least one action/, 1],
    ['IF(priority = 3) THEN', /Expected THEN|at least one action/, 1],
    ['IF(priority = 3) THEN/priority(1)', /THEN is followed by a space/, 1],
    ['IF(priority = 3)\n/priority(1)', /Expected THEN/, 2],
    ['IF(priority = 3 /priority(1)', /Expected "\)" or AND\/OR/, 1],
    ['IF(\n(priority = 3) THEN /priority(1)', /Expected "\)"/, 2],
    ['IF(priority = 3 AND) THEN /priority(1)', /Expected a comparison/, 1],
    ['IF(priority 3) THEN /priority(1)', /Expected an operator/, 1],
    ['IF(priority IS NOT 3) THEN /priority(1)', /Expected IS NOT NULL/, 1],
    ['IF(priority = 3) THEN\n\n/priority(1) priority', /Expected an action/, 3],
    ['/priority(1', /not closed/, 1],
    ['/priority()', /needs a value/, 1],
    ['priority = 3', /Expected an action/, 1],
    ['/priority(1); drop table kb_tasks', /Unexpected character ";"/, 1],
    ["IF(priority = '1' OR 1=1) THEN /priority(1)", /Unexpected character "'"/, 1],
    ['IF(' + '('.repeat(9) + 'priority = 1' + ')'.repeat(9) + ') THEN /priority(1)', /nest at most 8/, 1],
    ['IF(status = done) THEN /priority(1)', /Unknown field "status"/, 1],
    ['IF(priority = 3)\nTHEN /colour(red)', /Unknown action \/colour/, 2],
    ['IF(/due(1d)) THEN /priority(1)', /cannot be used in a condition/, 1],
    ['IF(priority = 3) THEN\n/priority(5)', /"5" is not a priority/, 2],
    ['IF(priority >) THEN /priority(1)', /needs a value/, 1],
    ['IF(owner_id > ' + ANN + ') THEN /priority(1)', /cannot be compared with >/, 1],
    ['IF(has_assignees IS NULL) THEN /priority(1)', /cannot be compared with IS NULL/, 1],
    ['IF(has_assignees = yes) THEN /priority(1)', /true or false/, 1],
    ['/assign(bob)', /"bob" is not a user id/, 1],
    ['/group(Designers)', /not a group id/, 1],
    ['/due(next week)', /not a due offset/, 1],
    ['/due(+4000d)', /at most 3650 days/, 1],
    ['/priority(1)'.repeat(21), /at most 20 actions/, 1],
    [
      'IF(' + Array(51).fill('priority = 1').join(' OR ') + ') THEN /priority(1)',
      /at most 50 comparisons/,
      1,
    ],
    ['/priority(1) '.padEnd(2001, ' '), /at most 2000 characters; this one has 2001/, undefined],
  ])('%j', (formula, message, line) => {
    const result = validateFormula(formula)
    expect(result.valid).toBe(false)
    expect(result.parsedCondition).toBeNull()
    expect(result.parsedActions).toEqual([])
    expect(result.errors[0]?.message).toMatch(message)
    expect(result.errors[0]?.line).toBe(line)
  })

  it('lists every fault the checker finds, each on its own line', () => {
    const result = validateFormula('IF(status = 1 AND\npriority = 9) THEN\n/due(soon)')
    expect(result.errors).toEqual([
      { message: 'Unknown field "status"', line: 1 },
      { message: '"9" is not a priority', line: 2 },
      { message: '"soon" is not a due offset', line: 3 },
    ])
    expect(result.suggestions.length).toBe(3)
  })

  it('reads a megabyte of text without parsing it', () => {
    const result = validateFormula('/priority(1) '.repeat(80_000))
    expect(result.errors).toEqual([{ message: expect.stringMatching(/at most 2000 characters/) }])
  })
})

describe('warnings', () => {
  it('warns of ids the workspace does not know and of actions that replace each other', () => {
    const result = validateFormula(
      `/assign(${ANN}) /assign(${BOB}) /group(${TEAM}) /priority(1) /priority(2)`,
      {
        userIds: new Set([ANN]),
        groupIds: new Set(),
      },
    )
    expect(result.valid).toBe(true)
    expect(result.warnings.map((w) => w.message)).toEqual([
      `No member of this workspace has the id ${BOB}`,
      `No group of this workspace has the id ${TEAM}`,
      '/priority is given twice; the last one applies',
    ])
  })
})

describe('round trips', () => {
  const formulas = [
    '/priority(high)',
    'IF(priority >= 3) THEN /due(+1d)',
    `if(/owner(${ANN}) or priority is null and has_assignees != true) then /due(0) /owner(${BOB})`,
    `IF((priority < 2 OR priority > 3) AND (created_by = ${ANN} OR owner_id IS NOT NULL)) THEN /group(${TEAM}) /due(-2 days)`,
    'IF(((priority = 1))) THEN /priority(urgent), /due(5)',
  ]

  it.each(formulas)('printing %j is stable and reads back as the same rule', (formula) => {
    const first = validateFormula(formula)
    const printed = printFormula(first.parsedCondition?.when ?? null, first.parsedActions)
    const again = validateFormula(printed)
    expect(again.parsedCondition).toEqual(first.parsedCondition)
    expect(again.parsedActions).toEqual(first.parsedActions)
    expect(printFormula(again.parsedCondition?.when ?? null, again.parsedActions)).toBe(printed)
  })

  it('prettifies into the one layout the chip editor splits', () => {
    expect(
      prettifyFormula(
        `if ( priority>=high and ( /owner(${ANN}) or has_assignees=false ) )then /due(5)  /priority(urgent)`,
      ),
    ).toEqual({
      formatted: `IF(priority >= 3 AND (/owner(${ANN}) OR /has_assignees(false))) THEN /due(+5d) /priority(4)`,
    })
    expect(prettifyFormula('IF(x = 1) THEN /priority(1)').validation?.valid).toBe(false)
  })
})
