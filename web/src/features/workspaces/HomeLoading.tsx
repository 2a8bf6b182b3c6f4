import { Spinner } from '@/components/ui/spinner'

/** The start page while it finds where to send the user. */
export function HomeLoading() {
  return (
    <div className="flex flex-1 items-center justify-center">
      <Spinner size="lg" />
    </div>
  )
}
