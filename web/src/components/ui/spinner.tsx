import { cva, type VariantProps } from 'class-variance-authority'
import { useTexts } from '@/lib/texts'
import { cn } from '@/lib/utils'

const ringVariants = cva('animate-spin rounded-full border-2', {
  variants: {
    size: { sm: 'size-4', md: 'size-6', lg: 'size-8', xl: 'size-12' },
    light: {
      true: 'border-white/20 border-t-white',
      false: 'border-muted/20 border-t-primary',
    },
  },
  defaultVariants: { size: 'md', light: false },
})

export type SpinnerProps = VariantProps<typeof ringVariants> & {
  /** Shown beside the ring. */
  text?: string
  /** Centres the spinner in a tall box, for whole-page loading. */
  fullPage?: boolean
  /** Classes for the ring. */
  className?: string
}

export function Spinner({ size, light, text, fullPage, className }: SpinnerProps) {
  const t = useTexts()
  const spinner = (
    <div role="status" aria-label={t('ui.loading')} data-slot="spinner" className="flex items-center gap-2">
      <div data-slot="spinner-ring" className={cn(ringVariants({ size, light }), className)} />
      {text ? (
        <span className={cn('text-sm', light ? 'text-white' : 'text-muted-foreground')}>{text}</span>
      ) : null}
    </div>
  )
  if (!fullPage) return spinner
  return (
    <div data-slot="spinner-page" className="flex h-96 items-center justify-center">
      {spinner}
    </div>
  )
}
