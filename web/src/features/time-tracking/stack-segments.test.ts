import { describe, expect, test } from 'vitest'
import { stackSegments } from './stack-segments'

const box = { x: 10, y: 20, width: 30, height: 100 }
const series = ['a', 'b', 'c']

type Row = Readonly<Record<string, string | number>>

describe('a stacked bar is split into its series', () => {
  test.each<{ name: string; row: Row; expected: ReturnType<typeof stackSegments> }>([
    {
      name: 'shares of the bar from the bottom up, the last series rounded',
      row: { a: 1, b: 3, c: 1 },
      expected: [
        { id: 'a', y: 100, height: 20, radius: 0 },
        { id: 'b', y: 40, height: 60, radius: 0 },
        { id: 'c', y: 20, height: 20, radius: 4 },
      ],
    },
    {
      name: 'a series without hours draws nothing and leaves no gap',
      row: { a: 2, b: 0, c: 2 },
      expected: [
        { id: 'a', y: 70, height: 50, radius: 0 },
        { id: 'c', y: 20, height: 50, radius: 4 },
      ],
    },
    {
      name: 'without the last series the top stays square',
      row: { a: 1, b: 1, c: 0 },
      expected: [
        { id: 'a', y: 70, height: 50, radius: 0 },
        { id: 'b', y: 20, height: 50, radius: 0 },
      ],
    },
    {
      name: 'a sliver of the last series is rounded no more than its height',
      row: { a: 99, c: 1, label: 'Mon' },
      expected: [
        { id: 'a', y: 21, height: 99, radius: 0 },
        { id: 'c', y: 20, height: 1, radius: 1 },
      ],
    },
  ])('$name', ({ row, expected }) => {
    const segments = stackSegments(box, series, row)
    expect(segments.map((s) => ({ ...s, y: +s.y.toFixed(6), height: +s.height.toFixed(6) }))).toEqual(
      expected,
    )
  })

  test('an empty row or a bar of no height draws no segment', () => {
    expect(stackSegments(box, series, { a: 0, b: 0, c: 0 })).toEqual([])
    expect(stackSegments({ ...box, height: 0 }, series, { a: 1 })).toEqual([])
  })
})
