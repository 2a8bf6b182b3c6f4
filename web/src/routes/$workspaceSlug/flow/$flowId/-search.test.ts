import { describe, expect, it } from 'vitest'
import { kanbanSearchSchema } from './-search'

describe('board search parameters', () => {
  it('the highlighted task is passed on unchecked', () => {
    expect(kanbanSearchSchema.parse({ highlightTask: 7 })).toEqual({ highlightTask: 7 })
  })
})
