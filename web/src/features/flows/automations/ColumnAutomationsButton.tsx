import { FlashIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { Button } from '@/components/ui/button'
import { useTexts } from '@/lib/use-texts'

/** The column header's automations button, with a bubble of the column's rule count when there are any. */
export function ColumnAutomationsButton({ count, onClick }: { count: number; onClick: () => void }) {
  const { t } = useTexts()
  return (
    <Button
      variant="ghost"
      size="icon"
      data-slot="column-automations-button"
      className="relative size-7 opacity-0 group-hover/column:opacity-100 focus-visible:opacity-100"
      aria-label={t('automations.button')}
      onClick={onClick}
    >
      <HugeiconsIcon icon={FlashIcon} className="size-4" />
      {count > 0 ? (
        <span
          data-slot="automation-count"
          className="absolute -end-0.5 -top-0.5 flex h-3.5 min-w-3.5 items-center justify-center rounded-full bg-primary px-0.5 text-[9px] leading-none font-medium text-primary-foreground"
        >
          {count}
        </span>
      ) : null}
    </Button>
  )
}
