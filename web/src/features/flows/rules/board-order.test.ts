import { describe, expect, it } from 'vitest'
import { applyCardMove, nextFreeIndex, type PlacedCard } from './board-order'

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
