import { useTranslation } from 'react-i18next'

/** A form field's messages in the reader's language, joined by ", ". */
export function FieldMessages({ id, errors }: { id: string; errors: unknown[] }) {
  const { t } = useTranslation()
  const messages = errors.flatMap((error) => {
    const message = typeof error === 'string' ? error : (error as { message?: unknown } | null)?.message
    return typeof message === 'string' ? [t(message)] : []
  })
  if (messages.length === 0) return null
  return (
    <p id={id} role="alert" className="text-sm text-destructive">
      {messages.join(', ')}
    </p>
  )
}
