import { describe, expect, it } from 'vitest'
import { getMemberDisplayName } from './member-name'

describe('getMemberDisplayName', () => {
  it.each([
    [
      'the full name first',
      { kb_profiles: { full_name: 'Nadia Haddad', username: 'nadia' } },
      'Nadia Haddad',
    ],
    ['the username without a full name', { kb_profiles: { full_name: null, username: 'nadia' } }, 'nadia'],
    [
      'the username when the full name is empty',
      { kb_profiles: { full_name: '', username: 'nadia' } },
      'nadia',
    ],
    [
      '"Unknown" when the profile has neither',
      { kb_profiles: { full_name: null, username: null } },
      'Unknown',
    ],
    ['"Unknown" for a row without a profile', { kb_profiles: null }, 'Unknown'],
    ['"Unknown" for no row', undefined, 'Unknown'],
  ])('answers %s', (_name, row, expected) => {
    expect(getMemberDisplayName(row)).toBe(expected)
  })
})
