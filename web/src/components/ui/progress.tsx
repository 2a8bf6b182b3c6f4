import type * as React from 'react'
import { cn } from '@/lib/utils'

export type ProgressProps = React.ComponentProps<'div'> & {
  value?: number
  max?: number
  indicatorClassName?: string
}

export function Progress({ className, value = 0, max = 100, indicatorClassName, ...props }: ProgressProps) {
  const ratio = max > 0 ? (value / max) * 100 : 0
  const percent = Math.min(100, Math.max(0, Number.isFinite(ratio) ? ratio : 0))
  return (
    <div
      role="progressbar"
      aria-valuemin={0}
      aria-valuemax={max}
      aria-valuenow={value}
      data-slot="progress"
      className={cn('relative h-2 w-full overflow-hidden rounded-full bg-primary/20', className)}
      {...props}
    >
      <div
        data-slot="progress-indicator"
        data-complete={percent >= 100 || undefined}
        className={cn(
          'h-full rounded-full transition-[width] duration-300',
          percent >= 100 ? 'bg-green-500' : 'bg-primary',
          indicatorClassName,
        )}
        style={{ width: `${percent}%` }}
      />
    </div>
  )
}
Progress.displayName = 'Progress'
