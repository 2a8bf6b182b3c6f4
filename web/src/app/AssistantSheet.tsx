import { AiMagicIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { Button } from '@/components/ui/button'
import { Sheet, SheetContent, SheetHeader, SheetTitle, SheetTrigger } from '@/components/ui/sheet'
import { lazy, Suspense } from 'react'
import { useTranslation } from 'react-i18next'

// The panel's code (the AI client, the answers' markdown, the composer) loads when the sheet opens:
// a page that never opens it does not hold it.
const AIAssistantPanel = lazy(() =>
  import('@/features/chat/ai/AIAssistantPanel').then((module) => ({ default: module.AIAssistantPanel })),
)

/** The AI assistant's panel, opened from the header on every page. */
export function AssistantSheet() {
  const { t } = useTranslation()
  return (
    <Sheet>
      <SheetTrigger asChild>
        <Button variant="outline" size="icon" data-slot="assistant-trigger">
          <HugeiconsIcon icon={AiMagicIcon} />
          <span className="sr-only">{t('nav.aiAssistant')}</span>
        </Button>
      </SheetTrigger>
      <SheetContent side="right" className="flex w-[400px] flex-col gap-0 p-0 sm:w-[540px] sm:max-w-[540px]">
        <SheetHeader className="border-b px-4 py-6">
          <SheetTitle className="flex items-center gap-2">
            <HugeiconsIcon icon={AiMagicIcon} className="size-5" />
            {t('nav.aiAssistant')}
          </SheetTitle>
        </SheetHeader>
        {/* Closing the sheet unmounts the panel, and the conversation goes with it. */}
        <Suspense>
          <AIAssistantPanel />
        </Suspense>
      </SheetContent>
    </Sheet>
  )
}
