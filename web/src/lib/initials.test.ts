import { describe, expect, it } from 'vitest'
import { getInitials } from './initials'

describe('getInitials', () => {
  it.each([
    ['alpha beta', 'AB'],
    ['alpha', 'A'],
    ['alpha beta gamma', 'AB'],
    ['  alpha   beta ', 'AB'],
    ['', '?'],
    ['   ', '?'],
    [null, '?'],
    ['ليلى حداد', 'لح'],
  ])('of %j is %j', (name, initials) => {
    expect(getInitials(name)).toBe(initials)
  })
})
