import { ArrowLeft01Icon, SparklesIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { Textarea } from '@/components/ui/textarea'
import { VoiceInputButton } from '@/components/voice/VoiceInputButton'
import { useBulkCreateColumns } from '@/features/flows/api/board-mutations'
import { errorMessage } from '@/lib/error-message'
import { charactersMissing, describesEnough, previewColumns, type PreviewColumn } from './column-preview'
import { ColumnPreviewEditor } from './ColumnPreviewEditor'
import { generateFlowColumns } from './generate-flow-columns'

interface Props {
  flowId: string
  flowName: string
  onBack: () => void
  onSuccess: () => void
}

/** Describe the work, see the AI's columns, adjust them, create them in one go. */
export function AiColumnGenerator({ flowId, flowName, onBack, onSuccess }: Props) {
  const { t } = useTranslation()
  const [description, setDescription] = useState('')
  const [columns, setColumns] = useState<PreviewColumn[] | null>(null)
  const [generating, setGenerating] = useState<'first' | 'again' | null>(null)
  const create = useBulkCreateColumns()

  const generate = async (again: boolean) => {
    const trimmed = description.trim()
    if (!again) {
      if (!trimmed) return void toast.error(t('aiColumns.describeProcess'))
      if (!describesEnough(trimmed)) return void toast.error(t('aiColumns.moreDetail'))
    }
    setGenerating(again ? 'again' : 'first')
    try {
      setColumns(previewColumns(await generateFlowColumns({ description: trimmed, flowName })))
    } catch (err) {
      console.error(again ? 'Failed to regenerate columns:' : 'Failed to generate columns:', err)
      toast.error(t(again ? 'aiColumns.regenerateFailed' : 'aiColumns.generateFailed'), {
        description: (err as Error).message || t('aiColumns.tryAgain'),
      })
    } finally {
      setGenerating(null)
    }
  }

  const accept = (chosen: PreviewColumn[]) =>
    create.mutate(
      { flowId, columns: chosen.map(({ name }) => ({ name })) },
      {
        onSuccess: () => {
          toast.success(t('aiColumns.created'), {
            description: t('aiColumns.createdDescription', { count: chosen.length }),
          })
          onSuccess()
        },
        onError: (err) => {
          console.error('Failed to create columns:', err)
          toast.error(t('aiColumns.createFailed'), {
            description: errorMessage(err) || t('aiColumns.tryAgain'),
          })
        },
      },
    )

  const missing = charactersMissing(description)
  const header = (back: () => void, backDisabled: boolean, heading: string) => (
    <div className="flex items-center gap-2">
      <Button variant="ghost" size="sm" onClick={back} disabled={backDisabled}>
        <HugeiconsIcon icon={ArrowLeft01Icon} className="rtl:rotate-180" />
        {t('aiColumns.back')}
      </Button>
      <h2 className="text-lg font-semibold">{heading}</h2>
    </div>
  )

  if (columns)
    return (
      <div data-slot="ai-column-preview" className="flex flex-col gap-4">
        {header(
          () => setColumns(null),
          create.isPending || generating !== null,
          t('aiColumns.previewHeading'),
        )}
        <ColumnPreviewEditor
          columns={columns}
          onColumnsChange={setColumns}
          onAccept={() => accept(columns)}
          onRegenerate={() => void generate(true)}
          onCancel={() => setColumns(null)}
          isCreating={create.isPending}
          isRegenerating={generating === 'again'}
        />
      </div>
    )

  return (
    <div data-slot="ai-column-generator" className="flex flex-col gap-4">
      {header(onBack, generating !== null, t('aiColumns.heading'))}
      <p className="text-sm text-muted-foreground">{t('aiColumns.intro')}</p>
      <div className="relative">
        <Textarea
          rows={5}
          dir="auto"
          className="resize-none pe-12"
          value={description}
          placeholder={t('aiColumns.placeholder')}
          disabled={generating !== null}
          onChange={(e) => setDescription(e.target.value)}
        />
        <VoiceInputButton
          className="absolute end-2 bottom-2"
          disabled={generating !== null}
          onTranscription={(text) => setDescription((typed) => (typed ? `${typed} ${text}` : text))}
        />
      </div>
      <div className="flex justify-between text-xs text-muted-foreground">
        <span data-slot="description-hint">
          {missing > 0 ? t('aiColumns.moreNeeded', { count: missing }) : t('aiColumns.describeInDetail')}
        </span>
        <span data-slot="description-length">{t('aiColumns.characters', { count: description.length })}</span>
      </div>
      <div className="flex justify-end gap-2">
        <Button variant="ghost" onClick={onBack} disabled={generating !== null}>
          {t('aiColumns.cancel')}
        </Button>
        <Button
          onClick={() => void generate(false)}
          disabled={generating !== null || !describesEnough(description)}
        >
          {generating ? <Spinner size="sm" light /> : <HugeiconsIcon icon={SparklesIcon} />}
          {t('aiColumns.generate')}
        </Button>
      </div>
    </div>
  )
}
