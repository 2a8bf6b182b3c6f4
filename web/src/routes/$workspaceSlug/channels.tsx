import { createFileRoute } from '@tanstack/react-router'
import { useTranslation } from 'react-i18next'
import { PlaceholderPage } from '@/app/PlaceholderPage'

function ChannelsPage() {
  const { t } = useTranslation()
  return <PlaceholderPage title={t('nav.channels')} withOutlet />
}

export const Route = createFileRoute('/$workspaceSlug/channels')({
  component: ChannelsPage,
})
