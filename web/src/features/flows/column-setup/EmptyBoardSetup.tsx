import { Add01Icon, KanbanIcon, SparklesIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import {
  Empty,
  EmptyContent,
  EmptyDescription,
  EmptyHeader,
  EmptyIcon,
  EmptyTitle,
} from '@/components/ui/empty'
import { AddColumnForm } from '@/features/flows/board/AddColumnForm'
import { AiColumnGenerator } from './AiColumnGenerator'

interface Props {
  flowId: string
  flowName: string
  onColumnsCreated: () => void
}

/** A flow without columns: add the first one by hand, or let the AI suggest a set. */
export function EmptyBoardSetup({ flowId, flowName, onColumnsCreated }: Props) {
  const { t } = useTranslation()
  const [step, setStep] = useState<'choice' | 'manual' | 'ai'>('choice')

  if (step === 'manual')
    return (
      <div
        data-slot="empty-board-setup"
        className="flex min-h-[400px] flex-col items-center justify-center gap-4"
      >
        <p className="text-muted-foreground">{t('kanban.createFirstColumn')}</p>
        <AddColumnForm
          flowId={flowId}
          orderIndex={0}
          onSuccess={onColumnsCreated}
          onCancel={() => setStep('choice')}
        />
      </div>
    )

  if (step === 'ai')
    return (
      <div data-slot="empty-board-setup" className="mx-auto w-full max-w-xl rounded-lg border p-6">
        <AiColumnGenerator
          flowId={flowId}
          flowName={flowName}
          onBack={() => setStep('choice')}
          onSuccess={onColumnsCreated}
        />
      </div>
    )

  return (
    <Empty data-slot="empty-board-setup" className="min-h-[400px]">
      <EmptyHeader>
        <EmptyIcon>
          <HugeiconsIcon icon={KanbanIcon} />
        </EmptyIcon>
        <EmptyTitle>{t('kanban.emptyBoard')}</EmptyTitle>
        <EmptyDescription>{t('kanban.emptyBoardDescription')}</EmptyDescription>
      </EmptyHeader>
      <EmptyContent className="flex-col gap-2 sm:flex-row">
        <Button variant="outline" onClick={() => setStep('manual')}>
          <HugeiconsIcon icon={Add01Icon} />
          {t('kanban.addManually')}
        </Button>
        <Button onClick={() => setStep('ai')}>
          <HugeiconsIcon icon={SparklesIcon} />
          {t('kanban.generateWithAI')}
        </Button>
      </EmptyContent>
    </Empty>
  )
}
