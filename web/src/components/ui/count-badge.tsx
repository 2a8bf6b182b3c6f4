import { countLabel } from '@/lib/count-label'
import { cn } from '@/lib/utils'

/** A small pill with a count, hidden at 0 and "99+" past 99, at the end of its row. */
export function CountBadge({ count, className }: { count: number | null | undefined; className?: string }) {
  const label = countLabel(count)
  if (!label) return null
  return (
    <span
      data-slot="count-badge"
      className={cn(
        'ms-auto flex h-5 min-w-5 items-center justify-center rounded-full bg-primary px-1 text-[10px] font-medium text-primary-foreground',
        className,
      )}
    >
      {label}
    </span>
  )
}
