import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'
import { KeyboardShortcutsSettings } from '@/features/shortcut-settings/KeyboardShortcutsSettings'

export const Route = createFileRoute('/$workspaceSlug/account')({
  component: () => (
    <PlaceholderPage title="Account Settings">
      <div className="max-w-3xl">
        <KeyboardShortcutsSettings />
      </div>
    </PlaceholderPage>
  ),
})
