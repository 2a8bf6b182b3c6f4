import { describe, expect, it } from 'vitest'
import {
  adminPageCount,
  adminUserInitials,
  formatLoggedSeconds,
  pageInRange,
  sortAdminRows,
} from './admin-format'
import type { AdminUserRow } from './admin-types'

describe('formatLoggedSeconds', () => {
  it.each([
    [0, '0h'],
    [30, '0m'],
    [60, '1m'],
    [3600, '1h'],
    [7199, '1h 59m'],
    [90061, '25h 1m'],
  ])('%i seconds read %s', (seconds, text) => {
    expect(formatLoggedSeconds(seconds)).toBe(text)
  })
})

describe('adminUserInitials', () => {
  it.each([
    [{ full_name: 'ada lovelace byron', email: 'a@x' }, 'AL'],
    [{ full_name: '  ', email: 'zed@x' }, 'Z'],
    [{ full_name: null, email: null }, '?'],
  ])('%o gives %s', (row, initials) => {
    expect(adminUserInitials(row)).toBe(initials)
  })
})

describe('paging', () => {
  it.each([
    [undefined, 1],
    [0, 1],
    [50, 1],
    [51, 2],
    [120, 3],
  ])('%s users make %i pages', (count, pages) => {
    expect(adminPageCount(count)).toBe(pages)
  })

  it('brings the page back into range when the count drops', () => {
    expect(pageInRange(3, 120)).toBe(3)
    expect(pageInRange(3, 99)).toBe(2)
    expect(pageInRange(2, 0)).toBe(1)
  })
})

it('orders super admins first, then by name with a missing name as empty', () => {
  const row = (id: string, full_name: string | null, is_super_admin = false): AdminUserRow => ({
    id,
    full_name,
    is_super_admin,
    username: null,
    email: null,
    avatar_url: null,
    workspace_count: 0,
    total_time_logged: 0,
  })
  const sorted = sortAdminRows([row('1', 'Zoe'), row('2', null), row('3', 'Yan', true), row('4', 'Ann')])
  expect(sorted.map((r) => r.id)).toEqual(['3', '2', '4', '1'])
})
