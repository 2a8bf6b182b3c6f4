import { describe, expect, it } from 'vitest'
import { assigneeSlots } from './assignee-slots'
import { activeFilter, passesMemberFilter, selectionFromStored, selectMember } from './member-filter'
import { getPriorityBadgeVariant, getPriorityLevel, priorityAfterKey } from './priority'

describe('the member filter', () => {
  const members = ['ann', 'bob', 'cy']
  it.each([
    { stored: null, selected: members },
    { stored: 'all', selected: members },
    { stored: 'bob', selected: ['bob'] },
    { stored: 'gone', selected: members },
  ])('a stored $stored selects $selected', ({ stored, selected }) => {
    expect([...selectionFromStored(stored, members)]).toEqual(selected)
  })

  it('clicking the only selected member selects everybody again', () => {
    const first = selectMember(new Set(members), 'bob', members)
    expect(first).toEqual({ selection: new Set(['bob']), stored: 'bob' })
    expect(selectMember(first.selection, 'bob', members)).toEqual({
      selection: new Set(members),
      stored: 'all',
    })
    expect(activeFilter(new Set(members), members)).toBeNull()
  })

  const bob = new Set(['bob'])
  it.each([
    { name: 'nobody has it', owner: null, assignees: [], shown: true },
    { name: 'owned by the selected member', owner: 'bob', assignees: ['bob'], shown: true },
    {
      name: 'owned by another, assigned to the selected member',
      owner: 'ann',
      assignees: ['ann', 'bob'],
      shown: true,
    },
    { name: 'only others on it', owner: 'ann', assignees: ['ann', 'cy'], shown: false },
    { name: 'an owner but no assignee rows', owner: 'cy', assignees: [], shown: false },
  ])('a card $name shows: $shown', ({ owner, assignees, shown }) => {
    const task = { owner_id: owner, kb_task_assignees: assignees.map((user_id) => ({ user_id })) }
    expect(passesMemberFilter(task, bob)).toBe(shown)
  })
})

describe('priorities', () => {
  it.each([
    { priority: 5, level: 'urgent', variant: 'destructive' },
    { priority: 4, level: 'urgent', variant: 'destructive' },
    { priority: 3, level: 'high', variant: 'default' },
    { priority: 2, level: 'medium', variant: 'default' },
    { priority: 1, level: 'low', variant: 'secondary' },
    { priority: 0, level: 'none', variant: 'secondary' },
    { priority: null, level: 'none', variant: 'secondary' },
  ])('$priority is $level ($variant)', ({ priority, level, variant }) => {
    expect(getPriorityLevel(priority)).toBe(level)
    expect(getPriorityBadgeVariant(priority)).toBe(variant)
  })

  it.each([
    { current: null, key: '3', result: { priority: 3 } },
    { current: 2, key: '2', result: { priority: null } },
    { current: 2, key: '4', result: { priority: 4 } },
    { current: 2, key: '5', result: null },
    { current: 2, key: 'a', result: null },
  ])('key $key on priority $current', ({ current, key, result }) => {
    expect(priorityAfterKey(current, key)).toEqual(result)
  })
})

describe('the people of a card', () => {
  const person = (user_id: string) => ({ user_id })
  it.each([
    {
      name: 'owner, two others and two groups in three places',
      assignees: ['own', 'a', 'b'],
      groups: ['G1', 'G2'],
      owner: 'own',
      shown: { owner: 'own', others: ['a', 'b'], groups: [], overflow: 2 },
    },
    {
      name: 'no owner, one assignee and three groups',
      assignees: ['a'],
      groups: ['G1', 'G2', 'G3'],
      owner: null,
      shown: { owner: null, others: ['a'], groups: ['G1', 'G2'], overflow: 1 },
    },
    {
      name: 'an owner who is not assigned counts as none',
      assignees: ['a', 'b', 'c', 'd'],
      groups: [],
      owner: 'gone',
      shown: { owner: null, others: ['a', 'b', 'c'], groups: [], overflow: 1 },
    },
  ])('$name', ({ assignees, groups, owner, shown }) => {
    const slots = assigneeSlots(assignees.map(person), [...groups, null], owner)
    expect({
      owner: slots.owner?.user_id ?? null,
      others: slots.others.map((p) => p.user_id),
      groups: slots.groups,
      overflow: slots.overflow,
    }).toEqual(shown)
  })
})
