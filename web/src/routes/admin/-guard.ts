import { redirect } from '@tanstack/react-router'
import { isExactPath } from '@/lib/exact-path'

export function redirectAdminIndex(pathname: string): void {
  if (isExactPath(pathname, 1, 'admin')) throw redirect({ to: '/admin/analytics' })
}
