import { describe, expect, it } from 'vitest'
import { cn } from './utils'

describe('cn', () => {
  it.each([
    ['keeps only the later of two paddings', ['p-2', 'p-4'], 'p-4'],
    [
      'lets a caller colour replace the component colour',
      ['bg-primary text-sm', 'bg-destructive'],
      'text-sm bg-destructive',
    ],
    [
      'keeps side paddings beside a later full padding only when they come after it',
      ['p-2', 'ps-4'],
      'p-2 ps-4',
    ],
    ['drops a class whose condition is false', ['a', { b: false, c: true }], 'a c'],
    ['flattens lists and skips empty values', [['a', ['b']], null, undefined, '', 0], 'a b'],
  ])('%s', (_name, inputs, expected) => {
    expect(cn(...inputs)).toBe(expected)
  })
})
