import type { ReactNode } from 'react'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'

// A form's full-width submit button: disabled while its request runs, showing a spinner and the
// progress text instead of its label.
export function BusySubmitButton({
  busy,
  busyLabel,
  children,
}: {
  busy: boolean
  busyLabel: string
  children: ReactNode
}) {
  return (
    <Button type="submit" className="w-full" disabled={busy}>
      {busy ? (
        <>
          <Spinner size="sm" light />
          {busyLabel}
        </>
      ) : (
        children
      )}
    </Button>
  )
}
