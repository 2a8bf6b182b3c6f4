import { describe, expect, it } from 'vitest'
import { validateKanbanSearch } from './-search'

describe('board search parameters', () => {
  it.each([
    [{ highlightTask: 7 }, { highlightTask: 7 }],
    [{ highlightTask: 't-1', other: 'x' }, { highlightTask: 't-1' }],
    [{}, {}],
  ])('the highlighted task is passed on unchecked, nothing else: %j', (search, expected) => {
    expect(validateKanbanSearch(search)).toEqual(expected)
  })
})
