import { describe, expect, test } from 'vitest'
import { dangerZoneSections } from './danger-zone-sections'

describe('the danger zone a viewer sees', () => {
  test.each([
    {
      who: 'an owner beside another owner',
      role: 'owner',
      others: ['owner', 'member'],
      shown: ['transfer', 'leave', 'delete'],
    },
    {
      who: 'the sole owner with members',
      role: 'owner',
      others: ['admin', 'member'],
      shown: ['transfer', 'cannotLeave', 'delete'],
    },
    { who: 'the sole member', role: 'owner', others: [], shown: ['delete'] },
    { who: 'an admin', role: 'admin', others: ['owner'], shown: ['leave'] },
  ] as const)('$who: $shown', ({ role, others, shown }) => {
    const sections = dangerZoneSections(role, others)
    expect(
      Object.entries(sections)
        .filter(([, on]) => on)
        .map(([name]) => name),
    ).toEqual(shown)
  })
})
