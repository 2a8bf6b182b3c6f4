import { Spinner } from '@/components/ui/spinner'

/** Shown until the stored session has been restored once. */
export function LoadingScreen() {
  return (
    <div
      data-slot="loading-screen"
      className="flex min-h-screen flex-col items-center justify-center gap-4 bg-background"
    >
      <Spinner size="lg" />
      <p className="text-muted-foreground">Loading...</p>
    </div>
  )
}
