import type { ClientRect, CollisionDetection, DroppableContainer, UniqueIdentifier } from '@dnd-kit/core'
import { describe, expect, it } from 'vitest'
import { boardTarget, createRectReader } from './kanban-collisions'

type Args = Parameters<CollisionDetection>[0]
type Box = [left: number, top: number, width: number, height: number]

/** A rect whose sides, like the library's, are getters; each read is counted by id. */
function countedRect(
  id: UniqueIdentifier,
  [left, top, width, height]: Box,
  reads: Map<UniqueIdentifier, number>,
) {
  const rect = {} as ClientRect
  const sides = { left, top, width, height, right: left + width, bottom: top + height }
  for (const [side, value] of Object.entries(sides))
    Object.defineProperty(rect, side, {
      enumerable: true,
      get: () => {
        reads.set(id, (reads.get(id) ?? 0) + 1)
        return value
      },
    })
  return rect
}

// Two columns 280 wide with a gap of 16; column a holds two cards, b one, c none.
const BOXES: Record<string, Box> = {
  a: [0, 0, 280, 600],
  a1: [10, 40, 260, 80],
  a2: [10, 130, 260, 80],
  b: [296, 0, 280, 600],
  b1: [306, 40, 260, 80],
  c: [592, 0, 280, 600],
}
const BOARD: Record<string, UniqueIdentifier[]> = { a: ['a1', 'a2'], b: ['b1'], c: [] }

function collide(active: UniqueIdentifier, collisionBox: Box, pointer: { x: number; y: number } | null) {
  const reads = new Map<UniqueIdentifier, number>()
  const rects = new Map(Object.entries(BOXES).map(([id, box]) => [id, countedRect(id, box, reads)]))
  const containers = Object.keys(BOXES).map((id) => ({ id }) as DroppableContainer)
  const [left, top, width, height] = collisionBox
  const args = {
    active: { id: active },
    collisionRect: { left, top, width, height, right: left + width, bottom: top + height },
    droppableRects: rects,
    droppableContainers: containers,
    pointerCoordinates: pointer,
  } as unknown as Args
  const read = createRectReader()
  const target = boardTarget(args, {
    read,
    isColumn: (id) => id in BOARD,
    cardsOf: (column) => BOARD[column] ?? [],
  })
  return { target, reads, args, read }
}

describe('where a dragged card would go', () => {
  it.each([
    {
      name: 'the card under the pointer',
      box: [20, 140, 260, 80],
      pointer: { x: 100, y: 150 },
      target: 'a2',
    },
    {
      name: "the column's card nearest the dragged one, the pointer below its cards",
      box: [20, 400, 260, 80],
      pointer: { x: 100, y: 420 },
      target: 'a2',
    },
    {
      name: 'the column the card overlaps most, the pointer in the gap between two',
      box: [200, 40, 260, 80],
      pointer: { x: 288, y: 60 },
      target: 'b1',
    },
    { name: 'an empty column itself', box: [600, 40, 260, 80], pointer: { x: 700, y: 60 }, target: 'c' },
    { name: 'nothing, off the board', box: [2000, 40, 260, 80], pointer: { x: 2100, y: 60 }, target: null },
    {
      name: 'the column the card overlaps, moved by the keyboard',
      box: [306, 40, 260, 80],
      pointer: null,
      target: 'b1',
    },
  ] as const)('is $name', ({ box, pointer, target }) => {
    expect(collide('x', box as Box, pointer).target).toBe(target)
  })

  it('takes a dragged column to the nearest column', () => {
    expect(collide('a', [300, 10, 280, 600], { x: 400, y: 100 }).target).toBe('b')
  })

  it("reads only the columns and the chosen column's cards, whatever the pointer's place", () => {
    for (const pointer of [
      { x: 288, y: 60 },
      { x: 400, y: 60 },
    ]) {
      const { reads } = collide('x', [200, 40, 260, 80], pointer)
      expect([...reads.keys()].sort()).toEqual(['a', 'b', 'b1', 'c'])
    }
  })

  it('reads each side of a rect once until something scrolls', () => {
    const { args, read, reads } = collide('x', [20, 140, 260, 80], { x: 100, y: 150 })
    const a1 = args.droppableContainers.filter((container) => container.id === 'a1')
    const first = read.of(args.droppableRects, a1).get('a1')
    const counted = reads.get('a1')
    expect(read.of(args.droppableRects, a1).get('a1')).toBe(first)
    expect(reads.get('a1')).toBe(counted)
    read.forget()
    expect(read.of(args.droppableRects, a1).get('a1')).toEqual({
      left: 10,
      top: 40,
      width: 260,
      height: 80,
      right: 270,
      bottom: 120,
    })
    expect(reads.get('a1')).toBe(counted! + 4)
  })
})
