import { describe, expect, it } from 'vitest'
import { countLabel } from './count-label'

describe('countLabel', () => {
  it.each([
    [0, null],
    [-3, null],
    [undefined, null],
    [null, null],
    [Number.NaN, null],
    [1, '1'],
    [99, '99'],
    [100, '99+'],
    [12345, '99+'],
  ])('of %j is %j', (count, label) => {
    expect(countLabel(count)).toBe(label)
  })
})
