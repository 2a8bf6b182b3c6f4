import { Analytics01Icon, UserMultipleIcon } from '@hugeicons/core-free-icons'

export const ADMIN_TABS = [
  { labelKey: 'admin.tabs.analytics', path: 'analytics', icon: Analytics01Icon },
  { labelKey: 'admin.tabs.users', path: 'users', icon: UserMultipleIcon },
] as const
