import { describe, expect, it } from 'vitest'
import { itemMoveOf, type KanbanPlaces } from './kanban-drop'

/** "todo: A B C | done: X" as the items of each column. */
const places = (layout: string): KanbanPlaces =>
  Object.fromEntries(
    layout.split('|').map((part) => {
      const [column = '', items = ''] = part.split(':').map((s) => s.trim())
      return [column, items.split(/\s+/).filter(Boolean)]
    }),
  )

describe('the move a drop reports', () => {
  it.each([
    {
      name: 'down in its column',
      start: 'todo: A B C | done: X',
      end: 'todo: B C A | done: X',
      item: 'A',
      move: { from: 'todo', to: 'todo', before: null },
    },
    {
      name: 'up in its column',
      start: 'todo: A B C | done: X',
      end: 'todo: C A B | done: X',
      item: 'C',
      move: { from: 'todo', to: 'todo', before: 'A' },
    },
    {
      name: 'across columns',
      start: 'todo: A B C | done: X',
      end: 'todo: A C | done: B X',
      item: 'B',
      move: { from: 'todo', to: 'done', before: 'X' },
    },
    {
      name: 'to the end of another column',
      start: 'todo: A B | done: X',
      end: 'todo: B | done: X A',
      item: 'A',
      move: { from: 'todo', to: 'done', before: null },
    },
    {
      name: 'back where it started',
      start: 'todo: A B | done: X',
      end: 'todo: A B | done: X',
      item: 'A',
      move: null,
    },
    {
      name: 'over another column and back',
      start: 'todo: A B | done: X',
      end: 'todo: A B | done: X',
      item: 'B',
      move: null,
    },
  ])('$name', ({ start, end, item, move }) => {
    expect(itemMoveOf(places(start), places(end), item)).toEqual(move && { item, ...move })
  })
})
