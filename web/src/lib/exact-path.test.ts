import { describe, expect, it } from 'vitest'
import { isExactPath } from './exact-path'

describe('exact paths', () => {
  it.each([
    ['/acme/members', 2, 'members', true],
    ['//acme//members//', 2, 'members', true],
    ['/members', 2, 'members', false],
    ['/acme/members/list', 2, 'members', false],
  ] as const)('%s has %i segments ending in %s: %s', (path, count, last, expected) => {
    expect(isExactPath(path, count, last)).toBe(expected)
  })
})
