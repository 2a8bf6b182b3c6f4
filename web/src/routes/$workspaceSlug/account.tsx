import { createFileRoute } from '@tanstack/react-router'
import { AccountSettingsPage } from '@/features/account/AccountSettingsPage'
import { DesktopNotificationsSetting } from '@/features/notifications/DesktopNotificationsSetting'
import { KeyboardShortcutsSettings } from '@/features/shortcut-settings/KeyboardShortcutsSettings'

export const Route = createFileRoute('/$workspaceSlug/account')({
  component: () => (
    <AccountSettingsPage
      notificationRows={<DesktopNotificationsSetting />}
      shortcutSettings={<KeyboardShortcutsSettings />}
    />
  ),
})
