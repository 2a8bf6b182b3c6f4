import { PlusSignIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useTranslation } from 'react-i18next'

export function AddColumnButton({ onClick }: { onClick: () => void }) {
  const { t } = useTranslation()
  return (
    <div
      role="button"
      tabIndex={0}
      data-slot="add-column-button"
      aria-label={t('kanban.addColumn')}
      onClick={onClick}
      onKeyDown={(event) => {
        if (event.key === 'Enter' || event.key === ' ') {
          event.preventDefault()
          onClick()
        }
      }}
      className="flex min-h-[200px] min-w-16 cursor-pointer items-center justify-center rounded-lg border-2 border-dashed text-muted-foreground hover:border-primary/50 hover:text-foreground focus-visible:ring-2 focus-visible:ring-ring focus-visible:outline-none"
    >
      <span className="flex size-9 items-center justify-center rounded-full hover:bg-accent">
        <HugeiconsIcon icon={PlusSignIcon} className="size-5" />
        <span className="sr-only">{t('kanban.addColumn')}</span>
      </span>
    </div>
  )
}
