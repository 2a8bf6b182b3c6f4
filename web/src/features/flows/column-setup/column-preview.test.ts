import { describe, expect, it } from 'vitest'
import {
  canAcceptColumns,
  canAddColumn,
  canRemoveColumn,
  charactersMissing,
  describesEnough,
  previewColumns,
  renamedColumn,
} from './column-preview'

const columns = (n: number) => previewColumns(Array.from({ length: n }, (_, i) => `C${i + 1}`))

describe('the preview’s limits', () => {
  it.each([
    { count: 2, add: true, remove: false, accept: false },
    { count: 3, add: true, remove: false, accept: true },
    { count: 4, add: true, remove: true, accept: true },
    { count: 7, add: false, remove: true, accept: true },
    { count: 9, add: false, remove: true, accept: true },
  ])('$count columns: add $add, remove $remove, accept $accept', ({ count, add, remove, accept }) => {
    const set = columns(count)
    expect([canAddColumn(set), canRemoveColumn(set), canAcceptColumns(set)]).toEqual([add, remove, accept])
  })

  it('gives every suggestion its own id', () => {
    const ids = previewColumns(['A', 'A', 'A']).map((c) => c.id)
    expect(new Set(ids).size).toBe(3)
  })
})

describe('renaming a column', () => {
  it.each([
    ['  Review  ', 'Review'],
    ['   ', 'Old'],
    ['x'.repeat(51), 'Old'],
    ['x'.repeat(50), 'x'.repeat(50)],
  ])('%j leaves %j', (typed, name) => {
    expect(renamedColumn('Old', typed)).toBe(name)
  })
})

describe('the description', () => {
  it.each([
    { text: '', missing: 0, enough: false },
    { text: ' abc ', missing: 5, enough: false },
    // Nine characters inside spaces: the counter counts the spaces, sending does not.
    { text: ' 123456789 ', missing: 0, enough: false },
    { text: '1234567890', missing: 0, enough: true },
  ])('$text: $missing missing, enough $enough', ({ text, missing, enough }) => {
    expect([charactersMissing(text), describesEnough(text)]).toEqual([missing, enough])
  })
})
