import {
  memo,
  useMemo,
  useRef,
  useState,
  type ComponentProps,
  type MouseEvent,
  type PointerEvent,
} from 'react'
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
import {
  ContextMenuContent,
  ContextMenuItem,
  ContextMenuSeparator,
  ContextMenuSub,
  ContextMenuSubContent,
  ContextMenuSubTrigger,
  DeferredContextMenu,
} from '@/components/ui/context-menu'
import { KanbanItem } from '@/components/ui/kanban'
import { DeferredTooltip } from '@/components/ui/tooltip'
import { useDeleteTask, useUpdateTask } from '@/features/flows/api/board-mutations'
import { useIsItemPinned } from '@/features/flows/api/flow-hooks'
import type { FlowTask } from '@/features/flows/api/flow-types'
import { useTogglePin } from '@/features/flows/api/pin-mutations'
import { errorMessage } from '@/lib/error-message'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'
import { useTaskCardSlots } from './card-slots'
import { CardAssigneeStack } from './CardAssigneeStack'
import { ChannelButton } from './ChannelButton'
import { CardDrawCounter } from './card-draw-counter'
import { TaskCardSummary } from './TaskCardSummary'
import { getPriorityBadgeVariant, getPriorityLevel, PRIORITY_CHOICES } from './priority'

/** How far the pointer moves before a press becomes a drag, as the board's sensors count it. */
const DRAG_DISTANCE = 8

const PRIORITY_TEXT = {
  4: 'urgentPriority',
  3: 'highPriority',
  2: 'mediumPriority',
  1: 'lowPriority',
} as const

interface TaskCardProps extends Omit<ComponentProps<typeof KanbanItem>, 'value' | 'children'> {
  task: FlowTask
  /** None in the drag overlay: the card then offers no timer and its actions say the flow is missing. */
  flowId?: string | null
  userId: string | null
  /** False for a viewer of the flow: the card can be looked at and pinned, not dragged or changed. */
  canEdit: boolean
  onHoverChange?: (taskId: string | null) => void
  isHighlighted?: boolean
}

/** One task on the board: only its responsible person drags it. */
export function TaskCard({
  task,
  flowId,
  userId,
  canEdit,
  onHoverChange,
  isHighlighted = false,
  ...props
}: TaskCardProps) {
  const { t } = useTexts()
  const draggable = canEdit && !!userId && task.owner_id === userId && !props.disabled
  const body = (
    <TaskCardBody
      task={task}
      flowId={flowId ?? null}
      userId={userId}
      canEdit={canEdit}
      isHighlighted={isHighlighted}
    />
  )
  return (
    <KanbanItem
      value={task.id}
      asHandle
      {...props}
      disabled={!draggable}
      data-task-id={task.id}
      // The kit's focus ring: a ring round the card and its border in the ring colour.
      className={cn('rounded-md focus-visible:[&_[data-slot=task-card]]:border-ring', props.className)}
      onMouseEnter={() => onHoverChange?.(task.id)}
      onMouseLeave={() => onHoverChange?.(null)}
    >
      {draggable ? (
        body
      ) : (
        <DeferredTooltip content={t('kanban.card.onlyResponsible')}>
          <div>{body}</div>
        </DeferredTooltip>
      )}
    </KanbanItem>
  )
}

/** The fields of its task a card's body reads: its type lets the body read no other, and its memo compares them. */
const BODY_FIELDS = [
  'id',
  'title',
  'description',
  'priority',
  'due_date',
  'owner_id',
  'column_id',
  'kb_task_assignees',
  'kb_task_group_assignees',
  'kb_channels',
] as const satisfies readonly (keyof FlowTask)[]

type BodyTask = Pick<FlowTask, (typeof BODY_FIELDS)[number]>

interface BodyProps {
  task: BodyTask
  flowId: string | null
  userId: string | null
  canEdit: boolean
  isHighlighted: boolean
}

/** A move changes only the card's place, so a moved or renumbered card is not drawn again. */
function sameBody(a: BodyProps, b: BodyProps): boolean {
  return (Object.keys(a) as (keyof BodyProps)[]).every((prop) =>
    prop === 'task'
      ? a.task === b.task || BODY_FIELDS.every((field) => a.task[field] === b.task[field])
      : a[prop] === b[prop],
  )
}

const TaskCardBody = memo(function TaskCardBody({ task, flowId, userId, canEdit, isHighlighted }: BodyProps) {
  const { language } = useTexts()
  const slots = useTaskCardSlots()
  const timerRunsHere = slots.useTimerRunsOn(task.id)
  const groups = useMemo(
    () => task.kb_task_group_assignees.map((row) => row.kb_groups),
    [task.kb_task_group_assignees],
  )
  const channel = task.kb_channels
  const [confirmDelete, setConfirmDelete] = useState(false)
  const isAssignee = task.kb_task_assignees.some((assignee) => assignee.user_id === userId)
  const onTask = !!userId && (isAssignee || task.owner_id === userId)
  const Timer = slots.TimerButton
  const showTimer = onTask && !!flowId && !!Timer
  const hasPeople = task.kb_task_assignees.length > 0 || groups.some(Boolean)
  const due = task.due_date ? new Date(task.due_date).toLocaleDateString(language) : null
  const pressedAt = useRef<{ x: number; y: number } | null>(null)
  const openTask = slots.openTask
  // A click opens the task; the end of a drag and a click on the card's own buttons do not.
  const onClick = (event: MouseEvent<HTMLDivElement>) => {
    const from = pressedAt.current
    const moved = from && Math.hypot(event.clientX - from.x, event.clientY - from.y) >= DRAG_DISTANCE
    if (!openTask || moved || (event.target as Element).closest('button, a')) return
    openTask(task.id)
  }

  return (
    <CardDrawCounter taskId={task.id}>
      <DeferredContextMenu
        menu={
          <ContextMenuContent className="w-56" onClick={(event) => event.stopPropagation()}>
            {canEdit ? (
              <CardMenuItems taskId={task.id} flowId={flowId} onDelete={() => setConfirmDelete(true)} />
            ) : (
              <PinMenuItem taskId={task.id} flowId={flowId} />
            )}
          </ContextMenuContent>
        }
      >
        <div
          data-slot="task-card"
          onPointerDown={(event: PointerEvent<HTMLDivElement>) => {
            pressedAt.current = { x: event.clientX, y: event.clientY }
          }}
          onClick={onClick}
          className={cn(
            openTask && 'cursor-pointer',
            'flex flex-col gap-2 rounded-md border bg-card p-3 text-card-foreground shadow-xs',
            timerRunsHere
              ? 'animate-border-pulse border-2'
              : isHighlighted && 'animate-border-pulse-primary border-2',
          )}
        >
          <TaskCardSummary task={task} due={due} titleClassName="line-clamp-3 break-words" />
          {hasPeople || onTask || channel ? (
            <div className="flex items-center justify-between gap-2">
              <CardAssigneeStack assignees={task.kb_task_assignees} groups={groups} ownerId={task.owner_id} />
              {showTimer || channel ? (
                <div
                  className="ms-auto flex items-center gap-1"
                  onPointerDown={(event) => event.stopPropagation()}
                  onKeyDown={(event) => event.stopPropagation()}
                >
                  {showTimer ? <Timer taskId={task.id} flowId={flowId} /> : null}
                  {channel ? <ChannelButton channel={channel} flowId={flowId} /> : null}
                </div>
              ) : null}
            </div>
          ) : null}
        </div>
      </DeferredContextMenu>
      {confirmDelete ? (
        <DeleteTaskDialog task={task} flowId={flowId} onClose={() => setConfirmDelete(false)} />
      ) : null}
    </CardDrawCounter>
  )
}, sameBody)

/**
 * The card's menu for those who may change the task, mounted only while it is open: a board of many
 * cards keeps no writer per card. A viewer's menu holds only the pin, which is theirs alone.
 */
function CardMenuItems({
  taskId,
  flowId,
  onDelete,
}: {
  taskId: string
  flowId: string | null
  onDelete: () => void
}) {
  const { t } = useTexts()
  const update = useUpdateTask()
  const { openTask } = useTaskCardSlots()
  return (
    <>
      <ContextMenuItem disabled={!openTask} onSelect={() => openTask?.(taskId)}>
        {t('kanban.card.edit')}
      </ContextMenuItem>
      <ContextMenuItem disabled>
        {t('kanban.card.assign')}
        <span className="ms-auto text-xs text-muted-foreground">{t('kanban.card.comingSoon')}</span>
      </ContextMenuItem>
      <PinMenuItem taskId={taskId} flowId={flowId} />
      <ContextMenuSeparator />
      <ContextMenuSub>
        <ContextMenuSubTrigger>{t('kanban.card.priority')}</ContextMenuSubTrigger>
        <ContextMenuSubContent>
          {PRIORITY_CHOICES.map((priority) => (
            <ContextMenuItem
              key={priority}
              onSelect={() => update.mutate({ id: taskId, updates: { priority } })}
            >
              {t(`kanban.priority.${PRIORITY_TEXT[priority]}`)}
              <Badge variant={getPriorityBadgeVariant(priority)} className="ms-auto">
                {t(`kanban.priority.${getPriorityLevel(priority)}`)}
              </Badge>
            </ContextMenuItem>
          ))}
        </ContextMenuSubContent>
      </ContextMenuSub>
      <ContextMenuSeparator />
      <ContextMenuItem variant="destructive" onSelect={onDelete}>
        {t('kanban.card.delete')}
      </ContextMenuItem>
    </>
  )
}

/** Pinning asks for the task's pin state, so it too waits for the menu to open. */
function PinMenuItem({ taskId, flowId }: { taskId: string; flowId: string | null }) {
  const { t } = useTexts()
  const pinned = useIsItemPinned('task', taskId)
  const { togglePin, isPending } = useTogglePin()
  const toggle = async () => {
    if (!flowId) return void toast.error(t('kanban.card.pinNoFlow'))
    const wasPinned = !!pinned.data
    try {
      await togglePin('task', taskId, flowId, wasPinned)
      toast.success(wasPinned ? t('kanban.card.unpinned') : t('kanban.card.pinned'))
    } catch (error) {
      toast.error(t('kanban.card.pinFailed'), {
        description: errorMessage(error) || t('kanban.pleaseTryAgain'),
      })
    }
  }
  return (
    <ContextMenuItem disabled={pinned.isLoading || isPending || !flowId} onSelect={() => void toggle()}>
      {pinned.data ? t('kanban.card.unpin') : t('kanban.card.pin')}
    </ContextMenuItem>
  )
}

function DeleteTaskDialog({
  task,
  flowId,
  onClose,
}: {
  task: BodyTask
  flowId: string | null
  onClose: () => void
}) {
  const { t } = useTexts()
  const remove = useDeleteTask()
  const confirm = () => {
    if (!flowId) return void toast.error(t('kanban.card.deleteNoFlow'))
    remove.mutate(
      { id: task.id, columnId: task.column_id, flowId },
      {
        onSuccess: () => {
          toast.success(t('kanban.card.deleted'))
          onClose()
        },
        onError: (error) =>
          toast.error(t('kanban.card.deleteFailed'), {
            description: errorMessage(error) || t('kanban.pleaseTryAgain'),
          }),
      },
    )
  }
  return (
    <AlertDialog open onOpenChange={(open) => !open && onClose()}>
      <AlertDialogContent>
        <AlertDialogHeader>
          <AlertDialogTitle>{t('kanban.card.deleteTitle')}</AlertDialogTitle>
          <AlertDialogDescription>
            {t('kanban.card.deleteText', { title: task.title })}
          </AlertDialogDescription>
        </AlertDialogHeader>
        <AlertDialogFooter>
          <AlertDialogCancel disabled={remove.isPending}>{t('kanban.card.cancel')}</AlertDialogCancel>
          <AlertDialogAction
            disabled={remove.isPending}
            className="bg-destructive text-white hover:bg-destructive/90"
            onClick={(event) => {
              event.preventDefault()
              confirm()
            }}
          >
            {remove.isPending ? t('kanban.card.deleting') : t('kanban.card.delete')}
          </AlertDialogAction>
        </AlertDialogFooter>
      </AlertDialogContent>
    </AlertDialog>
  )
}
