import { useEffect, useRef, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { formatShortcutParts, type ShortcutBinding, type ShortcutId } from '@/lib/shortcuts'
import { cn } from '@/lib/utils'
import { useShortcutStore } from '@/stores/shortcut-store'
import { recordKey } from './recorded-shortcut'

interface ShortcutRecorderProps {
  value: ShortcutBinding
  onChange: (binding: ShortcutBinding) => void
  onConflict?: (conflicting: ShortcutId) => void
  disabled?: boolean
  /** The action being edited: its own binding is no conflict. */
  shortcutId: ShortcutId
  className?: string
}

/** A button that, once pressed, takes the next key combination as the action's shortcut. */
export function ShortcutRecorder({
  value,
  onChange,
  onConflict,
  disabled = false,
  shortcutId,
  className,
}: ShortcutRecorderProps) {
  const { t } = useTranslation()
  const checkConflict = useShortcutStore((state) => state.checkConflict)
  const [recording, setRecording] = useState(false)
  const [pending, setPending] = useState<ShortcutBinding | null>(null)
  const [error, setError] = useState<string | null>(null)
  const button = useRef<HTMLButtonElement>(null)

  useEffect(() => {
    if (!recording) return
    const stop = () => {
      setRecording(false)
      setPending(null)
      setError(null)
    }
    // Capture phase on the window: the page's own shortcuts never see a key while recording.
    const onKeyDown = (event: KeyboardEvent) => {
      event.preventDefault()
      event.stopPropagation()
      const outcome = recordKey(event, (binding) => checkConflict(binding, shortcutId))
      switch (outcome.kind) {
        case 'ignore':
          return
        case 'cancel':
          stop()
          return
        case 'refuse':
          if (outcome.conflict) onConflict?.(outcome.conflict)
          setPending(outcome.binding)
          setError(t(`shortcuts.${outcome.reason}`))
          return
        case 'accept':
          stop()
          onChange(outcome.binding)
      }
    }
    const onMouseDown = (event: MouseEvent) => {
      if (!button.current?.contains(event.target as Node)) stop()
    }
    window.addEventListener('keydown', onKeyDown, true)
    window.addEventListener('mousedown', onMouseDown, true)
    return () => {
      window.removeEventListener('keydown', onKeyDown, true)
      window.removeEventListener('mousedown', onMouseDown, true)
    }
  }, [recording, checkConflict, shortcutId, onChange, onConflict, t])

  const shown = pending ?? value
  return (
    <div className={cn('flex flex-col items-end gap-1', className)}>
      <Button
        ref={button}
        type="button"
        variant="outline"
        disabled={disabled}
        data-slot="shortcut-recorder"
        data-recording={recording}
        onClick={() => {
          setRecording(true)
          setPending(null)
          setError(null)
        }}
        className={cn(
          'h-10 min-w-[120px] gap-1',
          recording && 'ring-2 ring-primary',
          error && 'border-destructive',
        )}
      >
        {recording && !pending ? (
          <span className="text-muted-foreground">{t('shortcuts.pressKeys')}</span>
        ) : (
          formatShortcutParts(shown).map((part, index) => (
            <kbd
              key={`${index}-${part}`}
              dir="ltr"
              className="inline-flex h-6 min-w-6 items-center justify-center rounded bg-muted px-1.5 font-mono text-xs"
            >
              {part}
            </kbd>
          ))
        )}
      </Button>
      {error ? (
        <p role="alert" className="text-xs text-destructive">
          {error}
        </p>
      ) : recording ? (
        <p className="text-xs text-muted-foreground">{t('shortcuts.escToCancel')}</p>
      ) : null}
    </div>
  )
}
