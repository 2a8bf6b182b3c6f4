import { DragDropVerticalIcon, PencilEdit02Icon, PlusSignIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { lazy, memo, Suspense, useState, type ComponentProps } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import {
  AlertDialog,
  AlertDialogAction,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
} from '@/components/ui/alert-dialog'
import { Badge } from '@/components/ui/badge'
import { Button } from '@/components/ui/button'
import { CountBadge } from '@/components/ui/count-badge'
import {
  ContextMenuContent,
  ContextMenuItem,
  ContextMenuSeparator,
  DeferredContextMenu,
} from '@/components/ui/context-menu'
import { KanbanColumn, KanbanColumnHandle } from '@/components/ui/kanban'
import { useDeleteColumn } from '@/features/flows/api/board-mutations'
import type { Column, FlowTask } from '@/features/flows/api/flow-types'
import { errorMessage } from '@/lib/error-message'
import { useTexts } from '@/lib/use-texts'
import { AddTaskForm } from './AddTaskForm'
import { nextFreeIndex } from '@/features/flows/rules/board-order'
import { ColumnCardList } from './ColumnCardList'
import { EditColumnDialog } from './EditColumnDialog'
import { useColumnAutomations } from '@/features/flows/automations/automation-queries'
import { ColumnAutomationsButton } from '@/features/flows/automations/ColumnAutomationsButton'
import { useWorkspaceStore } from '@/stores/workspace'

// The rules' dialog and its formula editor load on the first opening, not with the board.
const ColumnAutomationsDialog = lazy(() =>
  import('@/features/flows/automations/ColumnAutomationsDialog').then((module) => ({
    default: module.ColumnAutomationsDialog,
  })),
)

interface BoardColumnProps extends Omit<ComponentProps<typeof KanbanColumn>, 'value' | 'children'> {
  column: Column
  /** The column's shown cards, in order. */
  tasks: FlowTask[]
  /** Every card stored in the column, shown or not: new cards go after the last of them. */
  storedTasks?: readonly FlowTask[]
  flowId?: string | null
  userId: string | null
  /** Viewers see the board but change nothing on it. */
  canEdit: boolean
  onTaskHoverChange?: (taskId: string | null) => void
  highlightedTaskId?: string | null
}

/** One column: its header and menu, its cards and the add-task control. */
export const BoardColumn = memo(function BoardColumn({
  column,
  tasks,
  storedTasks = tasks,
  flowId,
  userId,
  canEdit,
  onTaskHoverChange,
  highlightedTaskId,
  ...props
}: BoardColumnProps) {
  const { t } = useTexts()
  const [adding, setAdding] = useState(false)
  const [editing, setEditing] = useState(false)
  const [confirmDelete, setConfirmDelete] = useState(false)
  const [automating, setAutomating] = useState(false)
  // Owners and admins of the workspace keep the column's rules; nobody else is offered them.
  const managesRules = useWorkspaceStore((state) => {
    const role = state.getCurrentRole()
    return role === 'owner' || role === 'admin'
  })
  const ruleCount = useColumnAutomations(managesRules ? column.id : undefined).data?.length ?? 0
  const header = (
    <div className="flex items-center justify-between gap-2">
      <div className="flex min-w-0 items-center gap-2">
        <span
          data-slot="column-name"
          dir="auto"
          className="cursor-pointer truncate text-sm font-semibold"
          onDoubleClick={() => canEdit && setEditing(true)}
        >
          {column.name}
        </span>
        <Badge variant="secondary" className="pointer-events-none rounded-sm">
          {tasks.length}
        </Badge>
      </div>
      {canEdit ? (
        <div className="flex items-center">
          <Button
            variant="ghost"
            size="icon"
            className="size-7 opacity-0 group-hover/column:opacity-100 focus-visible:opacity-100"
            aria-label={t('kanban.column.editColumn')}
            onClick={() => setEditing(true)}
          >
            <HugeiconsIcon icon={PencilEdit02Icon} className="size-4" />
          </Button>
          {managesRules ? (
            <ColumnAutomationsButton count={ruleCount} onClick={() => setAutomating(true)} />
          ) : null}
          <KanbanColumnHandle asChild>
            <Button variant="ghost" size="icon" className="size-7" aria-label={t('kanban.column.dragHandle')}>
              <HugeiconsIcon icon={DragDropVerticalIcon} className="size-4" />
            </Button>
          </KanbanColumnHandle>
        </div>
      ) : null}
    </div>
  )
  // Mounted on the first right click, as on the cards.
  const menu = (
    <ContextMenuContent onClick={(event) => event.stopPropagation()}>
      <ContextMenuItem onSelect={() => setEditing(true)}>{t('kanban.column.edit')}</ContextMenuItem>
      {managesRules ? (
        <ContextMenuItem onSelect={() => setAutomating(true)}>
          {t('automations.menuEntry')}
          <CountBadge count={ruleCount} />
        </ContextMenuItem>
      ) : null}
      <ContextMenuSeparator />
      <ContextMenuItem variant="destructive" onSelect={() => setConfirmDelete(true)}>
        {t('kanban.column.delete')}
      </ContextMenuItem>
    </ContextMenuContent>
  )
  return (
    <KanbanColumn
      value={column.id}
      data-column-name={column.name}
      className="group/column min-h-[200px]"
      {...props}
    >
      {canEdit ? <DeferredContextMenu menu={menu}>{header}</DeferredContextMenu> : header}
      <ColumnCardList
        tasks={tasks}
        highlightedTaskId={highlightedTaskId}
        flowId={flowId}
        userId={userId}
        canEdit={canEdit}
        onHoverChange={onTaskHoverChange}
      />
      {canEdit && flowId ? (
        adding ? (
          <AddTaskForm
            columnId={column.id}
            flowId={flowId}
            orderIndex={nextFreeIndex(storedTasks)}
            onSuccess={() => setAdding(false)}
            onCancel={() => setAdding(false)}
          />
        ) : (
          <Button
            variant="ghost"
            size="sm"
            className="justify-start text-muted-foreground"
            onClick={() => setAdding(true)}
          >
            <HugeiconsIcon icon={PlusSignIcon} className="size-4" />
            {t('kanban.addTask')}
          </Button>
        )
      ) : null}
      {editing ? <EditColumnDialog column={column} open onOpenChange={setEditing} /> : null}
      {automating ? (
        <Suspense>
          <ColumnAutomationsDialog column={column} open onOpenChange={setAutomating} />
        </Suspense>
      ) : null}
      {confirmDelete && flowId ? (
        <DeleteColumnDialog column={column} flowId={flowId} onClose={() => setConfirmDelete(false)} />
      ) : null}
    </KanbanColumn>
  )
})

function DeleteColumnDialog({
  column,
  flowId,
  onClose,
}: {
  column: Column
  flowId: string
  onClose: () => void
}) {
  const { t } = useTranslation()
  const remove = useDeleteColumn()
  return (
    <AlertDialog open onOpenChange={(open) => !open && onClose()}>
      <AlertDialogContent>
        <AlertDialogHeader>
          <AlertDialogTitle>{t('kanban.column.deleteTitle')}</AlertDialogTitle>
          <AlertDialogDescription>
            {t('kanban.column.deleteText', { name: column.name })}
          </AlertDialogDescription>
        </AlertDialogHeader>
        <AlertDialogFooter>
          <AlertDialogCancel disabled={remove.isPending}>{t('kanban.column.cancel')}</AlertDialogCancel>
          <AlertDialogAction
            disabled={remove.isPending}
            className="bg-destructive text-white hover:bg-destructive/90"
            onClick={(event) => {
              event.preventDefault()
              remove.mutate(
                { id: column.id, flowId },
                {
                  onSuccess: () => {
                    toast.success(t('kanban.column.deleted'))
                    onClose()
                  },
                  onError: (error) =>
                    toast.error(t('kanban.column.deleteFailed'), {
                      description: errorMessage(error) || t('kanban.pleaseTryAgain'),
                    }),
                },
              )
            }}
          >
            {remove.isPending ? t('kanban.column.deleting') : t('kanban.column.delete')}
          </AlertDialogAction>
        </AlertDialogFooter>
      </AlertDialogContent>
    </AlertDialog>
  )
}
