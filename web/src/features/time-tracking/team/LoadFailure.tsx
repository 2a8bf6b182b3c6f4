import { Button } from '@/components/ui/button'

interface LoadFailureProps {
  message: string
  retryLabel: string
  onRetry: () => void
}

/** A read that failed, said as such, with the way to try it again. */
export function LoadFailure({ message, retryLabel, onRetry }: LoadFailureProps) {
  return (
    <div
      role="alert"
      className="flex flex-col items-center gap-3 rounded-lg border border-destructive/40 p-6 text-sm"
    >
      <p className="text-destructive">{message}</p>
      <Button variant="outline" size="sm" onClick={onRetry}>
        {retryLabel}
      </Button>
    </div>
  )
}
