import type { DragEndEvent, UniqueIdentifier } from '@dnd-kit/core'
import { arrayMove } from '@dnd-kit/sortable'
import { useCallback, useMemo, useRef, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import type { KanbanMoveEvent, KanbanValue } from '@/components/ui/kanban'
import { useMoveTask, useReorderColumns } from '@/features/flows/api/board-mutations'
import type { Column, FlowTask } from '@/features/flows/api/flow-types'
import { errorMessage } from '@/lib/error-message'
import { cardsByColumn, columnOrderEntries, planCardMove, type Arrangement } from './board-order'
import { passesMemberFilter } from './member-filter'

interface BoardStateInput {
  columns: Column[] | undefined
  tasks: FlowTask[] | undefined
  flowId: string | null
  /** The members whose cards show; none means no filter. */
  selectedMemberIds: ReadonlySet<string> | null
}

/** What a drag has arranged; held until the cache shows the drop's result. */
interface LiveArrangement {
  value: KanbanValue<FlowTask>
  /** Set at the drop: the task list this arrangement was made over. */
  heldOver?: FlowTask[]
}

const NO_COLUMNS: Column[] = []
const NO_TASKS: FlowTask[] = []

/**
 * The board's arrangement and its writes. While a card is dragged the board only shows where it
 * would go; the drop sends one move and a cancel puts everything back without a write.
 */
export function useKanbanBoardState({
  columns = NO_COLUMNS,
  tasks,
  flowId,
  selectedMemberIds,
}: BoardStateInput) {
  const { t } = useTranslation()
  const moveTask = useMoveTask()
  const reorderColumns = useReorderColumns()
  const [held, setHeld] = useState<{ over: Column[]; order: string[] } | null>(null)
  const columnOrder = useMemo(
    () => (held && held.over === columns ? held.order : columns.map((column) => column.id)),
    [held, columns],
  )
  const setColumnOrder = useCallback((order: string[]) => setHeld({ over: columns, order }), [columns])

  const orderedColumns = useMemo(() => {
    const byId = new Map(columns.map((column) => [column.id, column]))
    const ordered = columnOrder.flatMap((id) => byId.get(id) ?? [])
    return ordered.length > 0 ? ordered : columns
  }, [columns, columnOrder])

  const tasksByColumn = useMemo(
    () =>
      cardsByColumn(
        orderedColumns.map((column) => column.id),
        tasks ?? NO_TASKS,
        (task) => passesMemberFilter(task, selectedMemberIds),
      ),
    [orderedColumns, tasks, selectedMemberIds],
  )

  const [live, setLive] = useState<LiveArrangement | null>(null)
  const dragStart = useRef<Arrangement | null>(null)
  const latestLive = useRef<KanbanValue<FlowTask> | null>(null)
  const value = live && (live.heldOver === undefined || live.heldOver === tasks) ? live.value : tasksByColumn

  const hovered = useRef<string | null>(null)
  const setHoveredTaskId = useCallback((taskId: string | null) => {
    hovered.current = taskId
  }, [])
  const getHoveredTaskId = useCallback(() => hovered.current, [])

  const handleValueChange = useCallback((next: KanbanValue<FlowTask>) => {
    if (!dragStart.current) return
    latestLive.current = next
    setLive({ value: next })
  }, [])

  const onDragStart = useCallback(() => {
    dragStart.current = tasksByColumn
    latestLive.current = null
    setLive(null)
  }, [tasksByColumn])

  const onDragEnd = useCallback(
    (event: DragEndEvent) => {
      const activeId = String(event.active.id)
      // The root settles the last move within the column right after this handler.
      queueMicrotask(() => {
        const start = dragStart.current
        const end = latestLive.current
        dragStart.current = null
        latestLive.current = null
        const move = start && end && flowId ? planCardMove(start, end, activeId) : null
        if (!move || !end || !flowId) return setLive(null)
        setLive({ value: end, heldOver: tasks })
        moveTask.mutate({ ...move, flowId })
      })
    },
    [flowId, moveTask, tasks],
  )

  const onDragCancel = useCallback(() => {
    dragStart.current = null
    latestLive.current = null
    setLive(null)
  }, [])

  const handleColumnMove = useCallback(
    ({ activeIndex, overIndex }: KanbanMoveEvent) => {
      if (!flowId || columns.length === 0 || activeIndex === overIndex) return
      const next = arrayMove(
        orderedColumns.map((column) => column.id),
        activeIndex,
        overIndex,
      )
      setColumnOrder(next)
      reorderColumns.mutate(
        { flowId, columns: columnOrderEntries(next) },
        {
          onError: (error) => {
            console.error('Failed to reorder columns:', error)
            toast.error(t('kanban.reorderFailed'), {
              description: errorMessage(error) || t('kanban.pleaseTryAgain'),
            })
            setHeld(null)
          },
        },
      )
    },
    [flowId, columns.length, orderedColumns, setColumnOrder, reorderColumns, t],
  )

  return {
    orderedColumns,
    tasksByColumn,
    value,
    getHoveredTaskId,
    setHoveredTaskId,
    handleValueChange,
    handleColumnMove,
    dragHandlers: { onDragStart, onDragEnd, onDragCancel },
    columnOrder,
    setColumnOrder,
  }
}

export const taskIdOf = (task: FlowTask): UniqueIdentifier => task.id
