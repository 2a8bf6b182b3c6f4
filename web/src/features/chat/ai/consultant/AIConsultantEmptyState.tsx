import { AiMagicIcon, Analytics01Icon, Clock01Icon, Idea01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'

const FEATURES = [
  { icon: Analytics01Icon, key: 'analyzeProgress' },
  { icon: Clock01Icon, key: 'timeInsights' },
  { icon: Idea01Icon, key: 'smartRecommendations' },
] as const

export function AIConsultantEmptyState({
  onNewConversation,
  isCreating,
}: {
  onNewConversation: () => void
  isCreating: boolean
}) {
  const { t } = useTranslation()
  return (
    <div
      data-slot="ai-consultant-empty"
      className="flex flex-1 flex-col items-center justify-center gap-6 p-8 text-center"
    >
      <HugeiconsIcon icon={AiMagicIcon} className="size-12 text-primary" />
      <div className="flex max-w-lg flex-col gap-2">
        <h2 className="text-xl font-semibold">{t('aiConsultant.title')}</h2>
        <p className="text-muted-foreground">{t('aiConsultant.emptyStateDescription')}</p>
      </div>
      <div className="grid max-w-2xl gap-3 sm:grid-cols-3">
        {FEATURES.map(({ icon, key }) => (
          <div key={key} className="flex flex-col items-center gap-2 rounded-lg border p-4">
            <HugeiconsIcon icon={icon} className="size-6 text-primary" />
            <p className="text-sm font-medium">{t(`aiConsultant.features.${key}`)}</p>
            <p className="text-xs text-muted-foreground">{t(`aiConsultant.features.${key}Description`)}</p>
          </div>
        ))}
      </div>
      <Button size="lg" disabled={isCreating} onClick={onNewConversation}>
        {t('aiConsultant.startConversation')}
      </Button>
    </div>
  )
}
