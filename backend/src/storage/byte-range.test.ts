import { describe, expect, it } from 'vitest'
import { parseByteRange } from './byte-range'

describe('parseByteRange', () => {
  it.each([
    ['no header', undefined, 100, null],
    ['a closed range', 'bytes=0-9', 100, { start: 0, end: 9 }],
    ['an open range', 'bytes=90-', 100, { start: 90, end: 99 }],
    ['an end past the size, cut to the size', 'bytes=50-500', 100, { start: 50, end: 99 }],
    ['a suffix', 'bytes=-10', 100, { start: 90, end: 99 }],
    ['a suffix longer than the object', 'bytes=-500', 100, { start: 0, end: 99 }],
    ['a start past the end', 'bytes=100-', 100, 'unsatisfiable'],
    ['an empty suffix', 'bytes=-0', 100, 'unsatisfiable'],
    ['several ranges, served whole', 'bytes=0-1,5-6', 100, null],
    ['another unit', 'items=0-1', 100, null],
    ['an end before the start', 'bytes=9-3', 100, null],
    ['no numbers', 'bytes=-', 100, null],
  ] as const)('%s', (_name, header, size, expected) => {
    expect(parseByteRange(header, size)).toEqual(expected)
  })
})
