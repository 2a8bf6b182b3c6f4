import { Note01Icon, NoteEditIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import { Label } from '@/components/ui/label'
import { Popover, PopoverContent, PopoverTrigger } from '@/components/ui/popover'
import { Spinner } from '@/components/ui/spinner'
import { Textarea } from '@/components/ui/textarea'
import { errorMessage } from '@/lib/error-message'
import { cn } from '@/lib/utils'
import type { RunningTimeEntry } from './time-entry-types'
import type { TimerWidgetPreset } from './timer-widget-layout'
import { useUpdateTimeEntry } from './time-tracking-mutations'

interface TimerNoteProps {
  entry: RunningTimeEntry
  preset: TimerWidgetPreset
  /** Whether the card is being dragged: a press outside then does not close the note. */
  dragging: boolean
}

/** The running entry's note, written in a popover above the card. */
export function TimerNote({ entry, preset, dragging }: TimerNoteProps) {
  const { t } = useTranslation()
  const [open, setOpen] = useState(false)
  const [text, setText] = useState('')
  const update = useUpdateTimeEntry()
  const hasNote = Boolean(entry.description)

  const changeOpen = (next: boolean) => {
    if (next) setText(entry.description ?? '')
    setOpen(next)
  }

  const save = () => {
    const description = text.trim() || null
    update.mutate(
      { entryId: entry.id, updates: { description } },
      {
        onSuccess: () => {
          toast.success(t('timer.noteSaved'))
          setOpen(false)
        },
        onError: (error) => {
          console.error('Failed to save note:', error)
          toast.error(t('timer.failedToSaveNote'), {
            description: errorMessage(error) || t('errors.tryAgain'),
          })
        },
      },
    )
  }

  return (
    <Popover open={open} onOpenChange={changeOpen}>
      <PopoverTrigger asChild>
        <Button
          variant="ghost"
          size="icon"
          className={cn('relative', preset.button)}
          title={t('timer.note')}
          aria-label={t('timer.note')}
          onClick={(event) => event.stopPropagation()}
        >
          <HugeiconsIcon icon={hasNote ? NoteEditIcon : Note01Icon} className={preset.icon} />
          {hasNote && (
            <span
              data-testid="timer-note-dot"
              className="absolute top-1 right-1 h-2 w-2 rounded-full bg-blue-500"
            />
          )}
        </Button>
      </PopoverTrigger>
      <PopoverContent
        side="top"
        className="w-72"
        onClick={(event) => event.stopPropagation()}
        // The popover is drawn elsewhere, but its keys still reach the card, whose Enter opens the board.
        onKeyDown={(event) => event.stopPropagation()}
        onInteractOutside={(event) => {
          const target = event.target instanceof Element ? event.target : null
          if (dragging || target?.closest('[data-timer-drag-handle]')) event.preventDefault()
        }}
      >
        <div className="flex flex-col gap-2">
          <Label htmlFor="timer-note">{t('timer.note')}</Label>
          <Textarea
            id="timer-note"
            rows={3}
            dir="auto"
            value={text}
            placeholder={t('timer.notePlaceholder')}
            onChange={(event) => setText(event.target.value)}
            onKeyDown={(event) => {
              // Enter saves as the button does; Shift+Enter starts a new line.
              if (event.key !== 'Enter' || event.shiftKey || event.nativeEvent.isComposing) return
              event.preventDefault()
              if (!update.isPending) save()
            }}
          />
          <Button size="sm" className="self-end" onClick={save} disabled={update.isPending}>
            {update.isPending && <Spinner size="sm" />}
            {t('common.save')}
          </Button>
        </div>
      </PopoverContent>
    </Popover>
  )
}
