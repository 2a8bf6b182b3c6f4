import type { AdminUserRow } from './admin-types'

export const ADMIN_USERS_PAGE_SIZE = 50

/** Whole hours and minutes, the minutes rounded down. */
export function formatLoggedSeconds(seconds: number): string {
  if (seconds === 0) return '0h'
  const h = Math.floor(seconds / 3600)
  const m = Math.floor((seconds % 3600) / 60)
  if (h === 0) return `${m}m`
  if (m === 0) return `${h}h`
  return `${h}h ${m}m`
}

export function adminUserInitials(row: Pick<AdminUserRow, 'full_name' | 'email'>): string {
  const fromName = (row.full_name ?? '')
    .split(' ')
    .filter(Boolean)
    .map((word) => word[0])
    .join('')
    .toUpperCase()
    .slice(0, 2)
  if (fromName) return fromName
  return row.email?.[0]?.toUpperCase() ?? '?'
}

/** Super admins first, then by full name in the reader's collation. */
export function sortAdminRows(rows: readonly AdminUserRow[]): AdminUserRow[] {
  return [...rows].sort((a, b) => {
    if (a.is_super_admin !== b.is_super_admin) return a.is_super_admin ? -1 : 1
    return (a.full_name ?? '').localeCompare(b.full_name ?? '')
  })
}

export function adminPageCount(count: number | undefined): number {
  return count ? Math.ceil(count / ADMIN_USERS_PAGE_SIZE) : 1
}

/** The page brought back into range once the count is known, e.g. after deletions. */
export function pageInRange(page: number, count: number | undefined): number {
  return Math.min(Math.max(1, page), adminPageCount(count))
}
