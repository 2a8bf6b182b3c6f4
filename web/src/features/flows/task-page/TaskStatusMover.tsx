import { ArrowRight01Icon, Tick02Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { Fragment, useState } from 'react'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { errorMessage } from '@/lib/error-message'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'
import { useFlowColumns } from '@/features/flows/api/flow-hooks'
import { useMoveTask } from '@/features/flows/api/board-mutations'

interface TaskStatusMoverProps {
  taskId: string
  currentColumnId: string
  flowId: string
  /** After a stored move, so the page's own record shows the new column. */
  onMoved: () => void
}

/** The flow's columns in a row: choosing one and pressing Move puts the task at its end. */
export function TaskStatusMover({ taskId, currentColumnId, flowId, onMoved }: TaskStatusMoverProps) {
  const { t } = useTexts()
  const columns = useFlowColumns(flowId)
  const move = useMoveTask()
  const [target, setTarget] = useState<string | null>(null)

  if (columns.isPending) return <Spinner />
  const list = columns.data ?? []
  if (list.length === 0) return <p className="text-sm text-muted-foreground">{t('taskPage.noColumns')}</p>

  const currentIndex = list.findIndex((column) => column.id === currentColumnId)
  const submit = () => {
    if (!target) return
    const name = list.find((column) => column.id === target)?.name
    // The board's own move: the backend puts the task after the column's last card.
    move.mutate(
      { taskId, columnId: target, beforeTaskId: null, flowId },
      {
        onSuccess: () => {
          toast.success(t('taskPage.movedTo', { name: name ?? t('taskPage.newColumn') }))
          setTarget(null)
          onMoved()
        },
        onError: (error) => {
          console.error('Failed to move task:', error)
          toast.error(t('taskPage.moveFailed'), {
            description: errorMessage(error) || t('taskPage.pleaseTryAgain'),
          })
        },
      },
    )
  }

  return (
    <div className="flex items-center gap-4">
      <div data-slot="column-strip" className="flex min-w-0 flex-1 items-center gap-1 overflow-x-auto pb-1">
        {list.map((column, index) => {
          const current = column.id === currentColumnId
          const chosen = column.id === target
          return (
            <Fragment key={column.id}>
              {index > 0 ? (
                <HugeiconsIcon
                  icon={ArrowRight01Icon}
                  aria-hidden
                  className="size-4 shrink-0 text-muted-foreground rtl:rotate-180"
                />
              ) : null}
              <button
                type="button"
                dir="auto"
                aria-current={current ? 'step' : undefined}
                aria-pressed={current ? undefined : chosen}
                disabled={current || move.isPending}
                onClick={() => setTarget(column.id)}
                className={cn(
                  'shrink-0 rounded-md px-3 py-1.5 text-sm font-medium whitespace-nowrap transition-colors',
                  current
                    ? 'bg-primary text-primary-foreground'
                    : index < currentIndex
                      ? 'bg-primary/10 text-primary hover:bg-primary/20'
                      : 'bg-muted text-muted-foreground hover:bg-muted/80',
                  chosen && 'bg-primary/25 ring-2 ring-primary',
                  move.isPending && !current && 'opacity-50',
                )}
              >
                {column.name}
              </button>
            </Fragment>
          )
        })}
      </div>
      {target ? (
        <div className="flex shrink-0 items-center gap-2">
          <Button variant="outline" size="sm" disabled={move.isPending} onClick={() => setTarget(null)}>
            {t('taskPage.cancel')}
          </Button>
          <Button size="sm" disabled={move.isPending} onClick={submit}>
            {move.isPending ? <Spinner size="sm" light /> : <HugeiconsIcon icon={Tick02Icon} />}
            {move.isPending ? t('taskPage.moving') : t('taskPage.move')}
          </Button>
        </div>
      ) : null}
    </div>
  )
}
