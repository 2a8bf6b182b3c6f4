import { describe, expect, it } from 'vitest'
import { i18n } from '@/lib/i18n'
import { formulaSegments } from './formula-display'
import { checkFormulaReferences, withChosenOption } from './formula-references'
import { formatDueOffset } from './formula-text'
import { basicChipText, describeRule } from './rule-description'
import { reorderedPositions } from './rule-order'

const t = i18n.t

describe('due offsets as shown', () => {
  it.each([
    [0, 'Today'],
    [1, '+1 day'],
    [2, '+2 days'],
    [-1, '-1 day'],
    [-3, '-3 days'],
  ])('shows %i as %j', (days, text) => expect(formatDueOffset(t, days)).toBe(text))
})

describe('rule sentences', () => {
  const users = (id: string) => ({ u1: 'Ada' })[id]
  const groups = (id: string) => ({ g1: 'Design' })[id]
  it.each([
    ['set_priority', { priority: 4 }, 'Set priority to Urgent'],
    ['set_priority', { priority: 9 }, 'Set priority to 9'],
    ['set_due_date_offset', { days: 0 }, 'Set due date to today'],
    ['set_due_date_offset', { days: 1 }, 'Set due date to 1 day from now'],
    ['set_due_date_offset', { days: 5 }, 'Set due date to 5 days from now'],
    ['set_due_date_offset', { days: -1 }, 'Set due date to 1 day ago'],
    ['set_due_date_offset', { days: -3 }, 'Set due date to 3 days ago'],
    ['assign_user', { user_id: 'u1' }, 'Assign to Ada'],
    ['assign_user', { user_id: 'gone' }, 'Assign user'],
    ['assign_group', { group_id: 'g1' }, 'Assign to group "Design"'],
    ['assign_group', { group_id: 'gone' }, 'Assign group'],
    ['set_owner', { user_id: 'u1' }, 'Set owner to Ada'],
    ['set_owner', {}, 'Set owner'],
    ['close_task', {}, 'Unknown rule'],
  ])('%s %j reads %j', (type, config, sentence) =>
    expect(describeRule(t, type, config, users, groups)).toBe(sentence),
  )

  it.each([
    ['set_due_date_offset', { days: 0 }, 'Set Due Date: Today'],
    ['set_due_date_offset', { days: -3 }, 'Set Due Date: -3 days'],
    ['set_priority', { priority: 2 }, 'Set Priority: Medium'],
    ['set_priority', { priority: 'x' }, 'Set Priority: Priority'],
    ['assign_user', { user_id: 'u1' }, 'Assign to Ada'],
  ])('a basic %s chip %j reads %j', (type, config, text) =>
    expect(basicChipText(t, type, config, users, groups)).toBe(text),
  )
})

describe('stored formula display', () => {
  const chips = (formula: string) =>
    formulaSegments(t, formula)
      .map((s) => (s.kind === 'chip' ? `[${s.text}]` : s.text))
      .join('')
  it.each([
    ['xpriority(3)', 'xpriority(3)'],
    ['priority(3)', '[Priority: High]'],
    ['IF(owner_id is  not null) THEN /due(-3d)', 'IF([Owner IS NOT NULL]) THEN [Due: -3 days]'],
    ['IF(has_assignees = TRUE) THEN /group(g1)', 'IF([Has assignees = Yes]) THEN [Group: g1]'],
    [
      'IF(priority>=urgent and created_by = u1) THEN /owner(u2)',
      'IF([Priority >= Urgent] and [Created by = u1]) THEN [Owner: u2]',
    ],
    ['IF(/has_assignees(false)) THEN /assign(u1)', 'IF([Has assignees: No]) THEN [Assign: u1]'],
    ['IF(/created_by(u1)) THEN /priority(low)', 'IF([Created by: u1]) THEN [Priority: Low]'],
    ['IF(/owner_id(u1)) THEN /due(soon)', 'IF([Owner: u1]) THEN [Due: soon]'],
  ])('shows %j as %j', (formula, shown) => expect(chips(formula)).toBe(shown))

  it('keeps markup in values as text', () => {
    expect(formulaSegments(t, '/assign(<b>x</b>')).toEqual([{ kind: 'text', text: '/assign(<b>x</b>' }])
    expect(formulaSegments(t, '/group(<img src=x>)')[0]).toEqual({
      kind: 'chip',
      type: 'group',
      text: 'Group: <img src=x>',
    })
  })
})

describe('references in a proposed formula', () => {
  const groups = [{ id: 'g1', name: 'Design' }]
  const members = [{ user_id: 'u1', kb_profiles: { full_name: 'Ada Lovelace', username: 'ada' } }]
  it.each([
    ['/group(design) /assign(ada lovelace) /owner(u1) /priority(HIGH) /due(+2d)', null],
    ['/group(g1) /due(0)', null],
    ['/assign(Zed) /group(Ops)', 'group'],
    ['/assign(Zed)', 'assign'],
    ['/owner(ada)', 'owner'],
    ['/priority(top)', 'priority'],
    ['/due(-2d)', 'due'],
    ['/due(soon)', 'due'],
    ['/group( g1)', 'group'],
  ])('%j: %j', (formula, field) =>
    expect(checkFormulaReferences(t, formula, groups, members)?.field ?? null).toBe(field),
  )

  it('offers the options and puts the chosen id in place of the first command', () => {
    const issue = checkFormulaReferences(t, 'IF(priority >= 3) THEN /group(Ops) /group(x)', groups, members)
    expect(issue).toMatchObject({
      invalidValue: 'Ops',
      message: 'The group "Ops" doesn\'t exist.',
      availableOptions: [{ id: 'g1', name: 'Design' }],
    })
    expect(withChosenOption(issue!, 'g1')).toBe('IF(priority >= 3) THEN /group(g1) /group(x)')
    expect(checkFormulaReferences(t, '/assign(x)', groups, members)?.availableOptions).toEqual([
      { id: 'u1', name: 'Ada Lovelace' },
    ])
    const due = checkFormulaReferences(t, '/due(-2d)', groups, members)
    expect(due?.message).toBe('"-2d" is not a valid due date. Use format like +3d or 5days.')
    expect(due?.availableOptions).toBeUndefined()
  })
})

describe('advanced rule order', () => {
  const rules = [{ id: 'a' }, { id: 'b' }, { id: 'c' }]
  it.each([
    ['c', 'a', ['c', 'a', 'b']],
    ['a', 'c', ['b', 'c', 'a']],
    ['b', 'c', ['a', 'c', 'b']],
  ])('dropping %s on %s numbers every rule from 0', (moved, over, order) =>
    expect(reorderedPositions(rules, moved, over)).toEqual(
      order.map((id, index) => ({ id, order_index: index })),
    ),
  )
  it.each([
    ['a', 'a'],
    ['a', 'gone'],
  ])('sends nothing for %s dropped on %s', (moved, over) =>
    expect(reorderedPositions(rules, moved, over)).toBeNull(),
  )
})
