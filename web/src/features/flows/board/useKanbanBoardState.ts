import type { UniqueIdentifier } from '@dnd-kit/core'
import { arrayMove } from '@dnd-kit/sortable'
import { useCallback, useMemo, useRef, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import type { KanbanMoveEvent, KanbanValue } from '@/components/ui/kanban'
import type { KanbanItemMove } from '@/components/ui/kanban-drop'
import { useMoveTask, useReorderColumns } from '@/features/flows/api/board-mutations'
import type { Column, FlowTask } from '@/features/flows/api/flow-types'
import { errorMessage } from '@/lib/error-message'
import { applyCardMove, cardsByColumn, columnOrderEntries } from '@/features/flows/rules/board-order'
import { passesMemberFilter } from './member-filter'

interface BoardStateInput {
  columns: Column[] | undefined
  tasks: FlowTask[] | undefined
  flowId: string | null
  /** The members whose cards show; none means no filter. */
  selectedMemberIds: ReadonlySet<string> | null
}

/** What a drag shows, or after its drop the moved board, held until the cache shows the move. */
interface ShownArrangement {
  value: KanbanValue<FlowTask>
  /** Set at the drop: the task list the move was made over. */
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

  const arrange = useCallback(
    (list: readonly FlowTask[]) =>
      cardsByColumn(
        orderedColumns.map((column) => column.id),
        list,
        (task) => passesMemberFilter(task, selectedMemberIds),
      ),
    [orderedColumns, selectedMemberIds],
  )
  const tasksByColumn = useMemo(() => arrange(tasks ?? NO_TASKS), [arrange, tasks])

  const [shown, setShown] = useState<ShownArrangement | null>(null)
  const value =
    shown && (shown.heldOver === undefined || shown.heldOver === tasks) ? shown.value : tasksByColumn

  const hovered = useRef<string | null>(null)
  const setHoveredTaskId = useCallback((taskId: string | null) => {
    hovered.current = taskId
  }, [])
  const getHoveredTaskId = useCallback(() => hovered.current, [])

  const handleValueChange = useCallback((next: KanbanValue<FlowTask>) => setShown({ value: next }), [])
  // A drag starts from the stored board, and a drop or cancel without a move goes back to it.
  const showStored = useCallback(() => setShown(null), [])

  const handleItemMove = useCallback(
    ({ item, to, before }: KanbanItemMove) => {
      if (!flowId || !tasks) return
      const move = {
        taskId: String(item),
        columnId: String(to),
        beforeTaskId: before === null ? null : String(before),
      }
      setShown({ value: arrange(applyCardMove(tasks, move)), heldOver: tasks })
      moveTask.mutate({ ...move, flowId })
    },
    [flowId, tasks, arrange, moveTask],
  )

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
    handleItemMove,
    handleColumnMove,
    dragHandlers: { onDragStart: showStored, onDragEnd: showStored, onDragCancel: showStored },
    columnOrder,
    setColumnOrder,
  }
}

export const taskIdOf = (task: FlowTask): UniqueIdentifier => task.id
