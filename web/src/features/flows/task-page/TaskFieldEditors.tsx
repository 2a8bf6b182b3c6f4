import { Cancel01Icon, PencilEdit01Icon, TextIcon, Tick02Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState } from 'react'
import { Button } from '@/components/ui/button'
import { Input } from '@/components/ui/input'
import { Textarea } from '@/components/ui/textarea'
import { textDirection } from '@/lib/text-direction'
import { useTexts } from '@/lib/use-texts'

/** The task's title, edited in place: Enter saves, Escape cancels; a refused title stays in the field. */
export function TitleEditor({ title, onSave }: { title: string; onSave: (title: string) => boolean }) {
  const { t } = useTexts()
  const [draft, setDraft] = useState<string | null>(null)
  const save = () => {
    if (draft !== null && onSave(draft)) setDraft(null)
  }
  return (
    <div className="flex flex-col gap-1">
      <div className="flex items-center justify-between gap-2">
        <span className="text-sm font-medium text-muted-foreground">{t('taskDetails.title')}</span>
        {draft === null ? (
          <Button
            variant="ghost"
            size="icon"
            aria-label={t('taskDetails.editTitle')}
            onClick={() => setDraft(title)}
          >
            <HugeiconsIcon icon={PencilEdit01Icon} />
          </Button>
        ) : null}
      </div>
      {draft === null ? (
        <p dir={textDirection(title)} className="font-semibold break-words">
          {title}
        </p>
      ) : (
        <div className="flex items-center gap-2">
          <Input
            autoFocus
            value={draft}
            dir={textDirection(draft)}
            aria-label={t('taskDetails.title')}
            onChange={(event) => setDraft(event.target.value)}
            onKeyDown={(event) => {
              if (event.key === 'Enter') save()
              if (event.key === 'Escape') setDraft(null)
            }}
          />
          <Button variant="ghost" size="icon" aria-label={t('taskDetails.confirm')} onClick={save}>
            <HugeiconsIcon icon={Tick02Icon} />
          </Button>
          <Button variant="ghost" size="icon" aria-label={t('common.cancel')} onClick={() => setDraft(null)}>
            <HugeiconsIcon icon={Cancel01Icon} />
          </Button>
        </div>
      )}
    </div>
  )
}

/** The task's description, edited in a text area with Save and Cancel. */
export function DescriptionEditor({
  description,
  onSave,
}: {
  description: string | null
  onSave: (description: string) => void
}) {
  const { t } = useTexts()
  const [draft, setDraft] = useState<string | null>(null)
  return (
    <div className="flex flex-col gap-1">
      <div className="flex items-center justify-between gap-2">
        <span className="flex items-center gap-1 text-sm font-medium text-muted-foreground">
          <HugeiconsIcon icon={TextIcon} className="size-4" aria-hidden />
          {t('taskDetails.description')}
        </span>
        {draft === null ? (
          <Button
            variant="ghost"
            size="icon"
            aria-label={t('taskDetails.editDescription')}
            onClick={() => setDraft(description ?? '')}
          >
            <HugeiconsIcon icon={PencilEdit01Icon} />
          </Button>
        ) : null}
      </div>
      {draft === null ? (
        description ? (
          <p dir={textDirection(description)} className="text-sm whitespace-pre-wrap break-words">
            {description}
          </p>
        ) : (
          <p className="text-sm text-muted-foreground italic">{t('taskDetails.noDescription')}</p>
        )
      ) : (
        <div className="flex flex-col gap-2">
          <Textarea
            autoFocus
            rows={3}
            value={draft}
            dir={textDirection(draft)}
            placeholder={t('taskDetails.addDescription')}
            aria-label={t('taskDetails.description')}
            onChange={(event) => setDraft(event.target.value)}
          />
          <div className="flex justify-end gap-2">
            <Button variant="outline" size="sm" onClick={() => setDraft(null)}>
              {t('common.cancel')}
            </Button>
            <Button
              size="sm"
              onClick={() => {
                onSave(draft)
                setDraft(null)
              }}
            >
              {t('common.save')}
            </Button>
          </div>
        </div>
      )}
    </div>
  )
}
