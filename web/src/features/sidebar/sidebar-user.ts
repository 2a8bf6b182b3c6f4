import type { SidebarUser } from './UserMenu'

/** The account menu's record of the signed-in user: the e-mail's local part as the name. */
export function sidebarUser(email: string | null | undefined): SidebarUser {
  return { name: email ? (email.split('@')[0] ?? 'User') : 'User', email: email ?? '', avatar: '' }
}
