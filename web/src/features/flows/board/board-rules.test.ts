import { describe, expect, it } from 'vitest'
import { assigneeSlots } from './assignee-slots'
import {
  applyCardMove,
  cardsByColumn,
  nextFreeIndex,
  planCardMove,
  type Arrangement,
  type PlacedCard,
} from './board-order'
import { activeFilter, passesMemberFilter, selectionFromStored, selectMember } from './member-filter'
import { getPriorityBadgeVariant, getPriorityLevel, priorityAfterKey } from './priority'

/** "todo: A B C | done: X" as cards numbered in that order. */
function board(layout: string): PlacedCard[] {
  return layout.split('|').flatMap((part) => {
    const [column = '', titles = ''] = part.split(':').map((s) => s.trim())
    return titles
      .split(/\s+/)
      .filter(Boolean)
      .map((id, index) => ({ id, column_id: column, order_index: index, created_at: '2026-01-01' }))
  })
}

/** The stored board read back as "todo: A:0 B:1 | done: X:0". */
function show(cards: readonly PlacedCard[]): string {
  return ['todo', 'done']
    .map((column) => {
      const list = cards.filter((c) => c.column_id === column).sort((a, b) => a.order_index - b.order_index)
      return `${column}: ${list.map((c) => `${c.id}:${c.order_index}`).join(' ')}`.trim()
    })
    .join(' | ')
}

const arrange = (layout: string): Arrangement =>
  Object.fromEntries(
    Object.entries(cardsByColumn(['todo', 'done'], board(layout))).map(([k, v]) => [
      k,
      v.map(({ id }) => ({ id })),
    ]),
  )

describe('the write a drop gives', () => {
  it.each([
    {
      name: 'down in its column',
      start: 'todo: A B C | done: X',
      end: 'todo: B C A | done: X',
      card: 'A',
      move: { columnId: 'todo', beforeTaskId: null },
    },
    {
      name: 'up in its column',
      start: 'todo: A B C | done: X',
      end: 'todo: C A B | done: X',
      card: 'C',
      move: { columnId: 'todo', beforeTaskId: 'A' },
    },
    {
      name: 'across columns',
      start: 'todo: A B C | done: X',
      end: 'todo: A C | done: B X',
      card: 'B',
      move: { columnId: 'done', beforeTaskId: 'X' },
    },
    {
      name: 'to the end of another column',
      start: 'todo: A B | done: X',
      end: 'todo: B | done: X A',
      card: 'A',
      move: { columnId: 'done', beforeTaskId: null },
    },
    {
      name: 'back where it started',
      start: 'todo: A B | done: X',
      end: 'todo: A B | done: X',
      card: 'A',
      move: null,
    },
    {
      name: 'over another column and back',
      start: 'todo: A B | done: X',
      end: 'todo: A B | done: X',
      card: 'B',
      move: null,
    },
  ])('$name', ({ start, end, card, move }) => {
    expect(planCardMove(arrange(start), arrange(end), card)).toEqual(move && { taskId: card, ...move })
  })
})

describe('the stored order after a move', () => {
  it.each([
    {
      name: 'same column, down',
      cards: 'todo: A B C D | done: X',
      move: ['A', 'todo', 'D'],
      stored: 'todo: B:0 C:1 A:2 D:3 | done: X:0',
    },
    {
      name: 'same column, to the end',
      cards: 'todo: A B C | done: X',
      move: ['A', 'todo', null],
      stored: 'todo: B:0 C:1 A:2 | done: X:0',
    },
    {
      name: 'across columns, both renumbered',
      cards: 'todo: A B C | done: X Y',
      move: ['A', 'done', 'Y'],
      stored: 'todo: B:0 C:1 | done: X:0 A:1 Y:2',
    },
    // The board shows only B and D; dropping X between them places it before D, after C, in the whole column.
    {
      name: 'dropped between two cards of a filtered column',
      cards: 'todo: A B C D | done: X',
      move: ['X', 'todo', 'D'],
      stored: 'todo: A:0 B:1 C:2 X:3 D:4 | done:',
    },
  ])('$name', ({ cards, move: [taskId, columnId, beforeTaskId], stored }) => {
    const after = applyCardMove(board(cards), {
      taskId: taskId!,
      columnId: columnId!,
      beforeTaskId: beforeTaskId ?? null,
    })
    expect(show(after)).toBe(stored)
  })

  it('closes the gaps deletions left, so no two cards share a position', () => {
    const cards = board('todo: A B C | done: X').map((card) =>
      card.id === 'B' ? { ...card, order_index: 5 } : card.id === 'C' ? { ...card, order_index: 5 } : card,
    )
    expect(show(applyCardMove(cards, { taskId: 'X', columnId: 'todo', beforeTaskId: 'C' }))).toBe(
      'todo: A:0 B:1 X:2 C:3 | done:',
    )
  })

  it('keeps the unmoved rows as the same objects, so their cards need not draw again', () => {
    const cards = board('todo: A B C | done: X Y')
    const after = applyCardMove(cards, { taskId: 'C', columnId: 'todo', beforeTaskId: 'B' })
    expect(after.filter((card, i) => card === cards[i]).map((c) => c.id)).toEqual(['A', 'X', 'Y'])
  })
})

describe('the next free position', () => {
  it.each([
    { name: 'an empty list', rows: [], next: 0 },
    { name: 'a list in order', rows: [0, 1, 2], next: 3 },
    { name: 'a list with gaps after deletions', rows: [0, 4], next: 5 },
    { name: 'positions never set', rows: [null, null], next: 0 },
  ])('$name: $next', ({ rows, next }) => {
    expect(nextFreeIndex(rows.map((order_index) => ({ order_index })))).toBe(next)
  })
})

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
