import { Cancel01Icon, Tick02Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState, type ReactNode } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { Input } from '@/components/ui/input'
import { Spinner } from '@/components/ui/spinner'
import { Tooltip, TooltipContent, TooltipTrigger } from '@/components/ui/tooltip'

interface InlineNameFormProps {
  placeholder: string
  maxLength: number
  requiredMessage: string
  tooLongMessage: string
  saving: boolean
  onSubmit: (name: string) => void
  onCancel: () => void
  children?: ReactNode
  label: string
}

/** One name typed in place, confirmed with Enter and dropped with Escape: the add-column and add-task forms. */
export function InlineNameForm({
  placeholder,
  maxLength,
  requiredMessage,
  tooLongMessage,
  saving,
  onSubmit,
  onCancel,
  children,
  label,
}: InlineNameFormProps) {
  const { t } = useTranslation()
  const [name, setName] = useState('')
  const [error, setError] = useState<string | null>(null)
  const submit = () => {
    if (saving) return
    const trimmed = name.trim()
    if (!trimmed) return setError(requiredMessage)
    if (trimmed.length > maxLength) return setError(tooLongMessage)
    onSubmit(trimmed)
  }
  return (
    <form
      className="flex flex-col gap-2"
      onSubmit={(event) => {
        event.preventDefault()
        submit()
      }}
    >
      <div className="flex items-center gap-1">
        <Input
          autoFocus
          dir="auto"
          aria-label={label}
          value={name}
          placeholder={placeholder}
          disabled={saving}
          aria-invalid={error ? true : undefined}
          onChange={(event) => {
            setName(event.target.value)
            setError(null)
          }}
          onKeyDown={(event) => {
            if (event.key === 'Escape') {
              event.preventDefault()
              onCancel()
            }
          }}
          className="h-8"
        />
        <Tooltip>
          <TooltipTrigger asChild>
            <Button
              type="submit"
              size="icon"
              variant="ghost"
              className="size-8 shrink-0"
              aria-label={t('kanban.confirmEnter')}
              disabled={saving}
            >
              {saving ? <Spinner size="sm" /> : <HugeiconsIcon icon={Tick02Icon} className="size-4" />}
            </Button>
          </TooltipTrigger>
          <TooltipContent>{t('kanban.confirmEnter')}</TooltipContent>
        </Tooltip>
        <Tooltip>
          <TooltipTrigger asChild>
            <Button
              type="button"
              size="icon"
              variant="ghost"
              className="size-8 shrink-0"
              aria-label={t('kanban.cancelEscape')}
              disabled={saving}
              onClick={onCancel}
            >
              <HugeiconsIcon icon={Cancel01Icon} className="size-4" />
            </Button>
          </TooltipTrigger>
          <TooltipContent>{t('kanban.cancelEscape')}</TooltipContent>
        </Tooltip>
      </div>
      {error ? (
        <p role="alert" className="text-xs text-destructive">
          {error}
        </p>
      ) : null}
      {children}
    </form>
  )
}
