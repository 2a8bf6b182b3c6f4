import {
  closestCenter,
  DndContext,
  KeyboardSensor,
  PointerSensor,
  useSensor,
  useSensors,
  type DragEndEvent,
} from '@dnd-kit/core'
import {
  arrayMove,
  SortableContext,
  sortableKeyboardCoordinates,
  useSortable,
  verticalListSortingStrategy,
} from '@dnd-kit/sortable'
import { CSS } from '@dnd-kit/utilities'
import { DragDropVerticalIcon, Folder01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from '@/components/ui/dialog'
import { Spinner } from '@/components/ui/spinner'
import { errorMessage } from '@/lib/error-message'
import { cn } from '@/lib/utils'
import { useFlows } from '@/features/flows/api/flow-hooks'
import { useReorderFlows } from '@/features/flows/api/flow-mutations'
import type { Flow } from '@/features/flows/api/flow-types'

function SortableFlowRow({ flow }: { flow: Flow }) {
  const { t } = useTranslation()
  const { attributes, listeners, setNodeRef, transform, transition, isDragging } = useSortable({
    id: flow.id,
  })
  return (
    <li
      ref={setNodeRef}
      data-slot="sortable-flow-row"
      style={{ transform: CSS.Transform.toString(transform), transition }}
      className={cn(
        'flex items-center gap-3 rounded-md border bg-card px-3 py-2',
        isDragging && 'relative z-10 opacity-50 shadow-lg',
      )}
    >
      <button
        type="button"
        className="cursor-grab touch-none text-muted-foreground hover:text-foreground"
        aria-label={t('flows.manage.dragHandle', { name: flow.name })}
        {...attributes}
        {...listeners}
      >
        <HugeiconsIcon icon={DragDropVerticalIcon} className="size-4" />
      </button>
      <HugeiconsIcon icon={Folder01Icon} aria-hidden className="size-4 text-muted-foreground" />
      <span dir="auto" className="truncate text-sm">
        {flow.name}
      </span>
    </li>
  )
}

export function ManageFlowsDialog({
  open,
  onOpenChange,
}: {
  open: boolean
  onOpenChange: (open: boolean) => void
}) {
  const { t } = useTranslation()
  const flows = useFlows().data
  const reorder = useReorderFlows()
  // The working order: the fetched list until a row is moved. A new opening or a refetch of the
  // list starts again from the stored order.
  const [draft, setDraft] = useState<{ base: Flow[] | undefined; order: Flow[] } | null>(null)
  const [shownOpen, setShownOpen] = useState(open)
  if (open !== shownOpen) {
    setShownOpen(open)
    setDraft(null)
  }
  const changed = draft !== null && draft.base === flows
  const order = changed ? draft.order : (flows ?? [])
  const sensors = useSensors(
    useSensor(PointerSensor, { activationConstraint: { distance: 8 } }),
    useSensor(KeyboardSensor, { coordinateGetter: sortableKeyboardCoordinates }),
  )

  const onDragEnd = ({ active, over }: DragEndEvent) => {
    if (!over || active.id === over.id) return
    const from = order.findIndex((row) => row.id === active.id)
    const to = order.findIndex((row) => row.id === over.id)
    setDraft({ base: flows, order: arrayMove(order, from, to) })
  }

  const save = () =>
    reorder.mutate(
      order.map((flow, index) => ({ id: flow.id, order_index: index })),
      {
        onSuccess: () => {
          toast.success(t('flows.manage.saved'), { description: t('flows.manage.savedDescription') })
          onOpenChange(false)
        },
        onError: (error) => {
          console.error('Failed to reorder flows:', error)
          toast.error(t('flows.manage.failed'), {
            description: errorMessage(error) || t('flows.manage.failedFallback'),
          })
        },
      },
    )

  const cancel = () => {
    setDraft(null)
    onOpenChange(false)
  }

  return (
    <Dialog open={open} onOpenChange={(next) => (next ? onOpenChange(true) : cancel())}>
      <DialogContent data-slot="manage-flows-dialog" className="sm:max-w-[500px]">
        <DialogHeader>
          <DialogTitle>{t('flows.manage.title')}</DialogTitle>
          <DialogDescription>{t('flows.manage.description')}</DialogDescription>
        </DialogHeader>
        {order.length === 0 ? (
          <p className="py-6 text-center text-sm text-muted-foreground">{t('flows.manage.empty')}</p>
        ) : (
          <DndContext sensors={sensors} collisionDetection={closestCenter} onDragEnd={onDragEnd}>
            <SortableContext items={order.map((flow) => flow.id)} strategy={verticalListSortingStrategy}>
              <ul className="flex max-h-[400px] flex-col gap-2 overflow-y-auto">
                {order.map((flow) => (
                  <SortableFlowRow key={flow.id} flow={flow} />
                ))}
              </ul>
            </SortableContext>
          </DndContext>
        )}
        <DialogFooter>
          <Button type="button" variant="outline" disabled={reorder.isPending} onClick={cancel}>
            {t('common.cancel')}
          </Button>
          <Button type="button" disabled={!changed || reorder.isPending} onClick={save}>
            {reorder.isPending ? <Spinner size="sm" light /> : null}
            {t('flows.manage.save')}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  )
}
