import { Folder01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { lazy, Suspense, useCallback, useEffect, useMemo, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { useUserId } from '@/stores/signed-in-user'
import {
  Empty,
  EmptyContent,
  EmptyDescription,
  EmptyHeader,
  EmptyIcon,
  EmptyTitle,
} from '@/components/ui/empty'
import { Kanban, KanbanBoard, KanbanOverlay } from '@/components/ui/kanban'
import { Spinner } from '@/components/ui/spinner'
import { useFlowColumns, useFlowMembers, useFlows, useFlowTasks } from '@/features/flows/api/flow-hooks'
import type { FlowTask } from '@/features/flows/api/flow-types'
import { useLazyDialog } from '@/lib/use-lazy-dialog'
import { cn } from '@/lib/utils'
import { useKanbanStore } from '@/stores/kanban'
import { AddColumnButton } from './AddColumnButton'
import { AddColumnForm } from './AddColumnForm'
import { EmptyBoardSetup } from '@/features/flows/column-setup/EmptyBoardSetup'
import { nextFreeIndex } from '@/features/flows/rules/board-order'
import { BoardColumn } from './BoardColumn'
import {
  activeFilter,
  ALL_MEMBERS,
  memberFilterStorageKey,
  selectionFromStored,
  selectMember,
} from './member-filter'
import { MemberFilterRail } from './MemberFilterRail'
import { TaskCard } from './TaskCard'
import { taskIdOf, useKanbanBoardState } from './useKanbanBoardState'
import { useDragToScroll } from './useDragToScroll'
import { usePriorityKeys } from './usePriorityKeys'

const HIGHLIGHT_MS = 3000
// Only a workspace without flows offers to create one here: the board is drawn without its code.
const CreateFlowDialog = lazy(() =>
  import('@/features/flows/components/CreateFlowDialog').then((module) => ({
    default: module.CreateFlowDialog,
  })),
)
const NO_TASKS: FlowTask[] = []
const SCROLL_EXCLUSIONS = ['[data-slot="kanban-item"]', 'button', '[role="menuitem"]']

function readStored(key: string): string | null {
  try {
    return localStorage.getItem(key)
  } catch {
    return null
  }
}

function store(key: string, value: string) {
  try {
    localStorage.setItem(key, value)
  } catch {
    // Private windows may refuse storage; the filter then lasts for this visit only.
  }
}

/** A card named by a link flashes for a few seconds; its column scrolls it into view first. */
function useHighlight(highlightTaskId: string | undefined, ready: boolean): string | null {
  const [expired, setExpired] = useState<string | null>(null)
  const id = ready && highlightTaskId && expired !== highlightTaskId ? highlightTaskId : null
  useEffect(() => {
    if (!id) return
    const timer = window.setTimeout(() => setExpired(id), HIGHLIGHT_MS)
    return () => window.clearTimeout(timer)
  }, [id])
  return id
}

export function KanbanBoardView({ highlightTaskId }: { highlightTaskId?: string }) {
  const { t } = useTranslation()
  const flowId = useKanbanStore((state) => state.currentFlowId)
  const userId = useUserId() ?? null
  const flows = useFlows()
  const columns = useFlowColumns(flowId ?? undefined)
  const tasks = useFlowTasks(flowId ?? undefined)
  const members = useFlowMembers(flowId ?? undefined)
  const creatingFlow = useLazyDialog()
  const [addingColumn, setAddingColumn] = useState(false)

  const memberRows = members.data
  const memberIds = useMemo(() => (memberRows ?? []).map((member) => member.user_id), [memberRows])
  const filterKey = memberFilterStorageKey(flowId ?? '')
  const [chosen, setChosen] = useState<{ key: string; members: string[]; selection: Set<string> } | null>(
    null,
  )
  const selection = useMemo(
    () =>
      chosen && chosen.key === filterKey && chosen.members === memberIds
        ? chosen.selection
        : selectionFromStored(readStored(filterKey), memberIds),
    [chosen, filterKey, memberIds],
  )
  const selectedMemberIds = useMemo(
    () => (memberIds.length > 1 ? activeFilter(selection, memberIds) : null),
    [selection, memberIds],
  )
  const onSelectMember = useCallback(
    (memberId: string) => {
      const next = selectMember(selection, memberId, memberIds)
      store(filterKey, next.stored)
      setChosen({ key: filterKey, members: memberIds, selection: next.selection })
    },
    [selection, memberIds, filterKey],
  )
  const onSelectAll = useCallback(() => {
    store(filterKey, ALL_MEMBERS)
    setChosen({ key: filterKey, members: memberIds, selection: new Set(memberIds) })
  }, [memberIds, filterKey])

  const role = memberRows?.find((member) => member.user_id === userId)?.role
  const canEdit = !!role && role !== 'viewer'

  const board = useKanbanBoardState({ columns: columns.data, tasks: tasks.data, flowId, selectedMemberIds })
  usePriorityKeys(board.getHoveredTaskId, tasks.data, canEdit)
  // A board with columns is drawn without waiting for the workspace's flow list, which only the
  // empty states read: a workspace without flows, or the flow's name on an empty board. It waits
  // for the caller's role, which decides what every card offers: drawn before it, each card would
  // be put in again once it came.
  const hasColumns = !!columns.data && columns.data.length > 0
  const loading =
    columns.isLoading || tasks.isLoading || members.isLoading || (flows.isLoading && !hasColumns)
  // The flash starts once the board is drawn: the tasks may come long before the columns.
  const highlighted = useHighlight(highlightTaskId, !loading && !!tasks.data)
  const { scrollContainerRef, isScrolling, handlers } = useDragToScroll({
    scrollSpeed: 1.5,
    excludeSelectors: SCROLL_EXCLUSIONS,
  })

  const allTasks = tasks.data ?? NO_TASKS
  const storedByColumn = useMemo(() => {
    const byColumn = new Map<string, FlowTask[]>()
    for (const task of allTasks) {
      const cards = byColumn.get(task.column_id)
      if (cards) cards.push(task)
      else byColumn.set(task.column_id, [task])
    }
    return byColumn
  }, [allTasks])

  if (loading)
    return (
      <div className="flex min-h-[400px] items-center justify-center">
        <Spinner size="lg" text={t('kanban.loading')} />
      </div>
    )

  if (flows.data && flows.data.length === 0)
    return (
      <Empty>
        <EmptyHeader>
          <EmptyIcon>
            <HugeiconsIcon icon={Folder01Icon} />
          </EmptyIcon>
          <EmptyTitle>{t('kanban.noFlows')}</EmptyTitle>
          <EmptyDescription>{t('kanban.noFlowsDescription')}</EmptyDescription>
        </EmptyHeader>
        <EmptyContent>
          <Button onClick={creatingFlow.show}>{t('kanban.createFlow')}</Button>
        </EmptyContent>
        <Suspense>
          {creatingFlow.used ? (
            <CreateFlowDialog open={creatingFlow.open} onOpenChange={creatingFlow.setOpen} />
          ) : null}
        </Suspense>
      </Empty>
    )

  if (!flowId) return null

  if (columns.data && columns.data.length === 0) {
    const name = flows.data?.find((flow) => flow.id === flowId)?.name ?? t('kanban.newFlow')
    // Creating columns refreshes the column list, which replaces this screen with the board.
    if (canEdit) return <EmptyBoardSetup flowId={flowId} flowName={name} onColumnsCreated={() => {}} />
    return (
      <Empty>
        <EmptyHeader>
          <EmptyTitle>{t('kanban.emptyBoard')}</EmptyTitle>
        </EmptyHeader>
      </Empty>
    )
  }

  const shown = board.orderedColumns
  const withRail = memberIds.length > 1 && !!memberRows
  return (
    // The rail floats at the window's end edge: the board ends before it, so no card goes under it.
    <div className={cn('flex flex-col gap-4', withRail && 'pe-16')} data-slot="kanban-board-view">
      {withRail ? (
        <MemberFilterRail
          members={memberRows}
          selectedMemberIds={selection}
          onSelectMember={onSelectMember}
          onSelectAll={onSelectAll}
        />
      ) : null}
      <Kanban
        value={board.value}
        onValueChange={board.handleValueChange}
        onItemMove={board.handleItemMove}
        onMove={board.handleColumnMove}
        getItemValue={taskIdOf}
        {...board.dragHandlers}
      >
        <div
          ref={scrollContainerRef}
          data-slot="board-scroll"
          className={cn(
            'cursor-grab overflow-x-auto overflow-y-hidden scroll-px-8 pt-4 pb-4 [scrollbar-width:none] [&::-webkit-scrollbar]:hidden',
            isScrolling && 'cursor-grabbing select-none',
          )}
          {...handlers}
        >
          <KanbanBoard
            aria-label={t('kanban.board')}
            className="grid w-max auto-rows-fr gap-4 px-8 pe-8"
            style={{ gridTemplateColumns: `repeat(${shown.length + 1}, 280px)` }}
          >
            {shown.map((column) => (
              <BoardColumn
                key={column.id}
                column={column}
                tasks={board.value[column.id] ?? NO_TASKS}
                storedTasks={storedByColumn.get(column.id)}
                flowId={flowId}
                userId={userId}
                canEdit={canEdit}
                onTaskHoverChange={board.setHoveredTaskId}
                highlightedTaskId={highlighted}
              />
            ))}
            {canEdit ? (
              addingColumn ? (
                <AddColumnForm
                  flowId={flowId}
                  orderIndex={nextFreeIndex(columns.data ?? [])}
                  onSuccess={() => setAddingColumn(false)}
                  onCancel={() => setAddingColumn(false)}
                />
              ) : (
                <AddColumnButton onClick={() => setAddingColumn(true)} />
              )
            ) : null}
          </KanbanBoard>
        </div>
        <KanbanOverlay>
          {({ value, variant }) => {
            if (variant === 'column') {
              const column = shown.find((candidate) => candidate.id === value)
              return column ? (
                <BoardColumn
                  column={column}
                  tasks={board.value[column.id] ?? NO_TASKS}
                  userId={userId}
                  canEdit={canEdit}
                />
              ) : null
            }
            const task = allTasks.find((candidate) => candidate.id === value)
            return task ? <TaskCard task={task} userId={userId} canEdit={canEdit} /> : null
          }}
        </KanbanOverlay>
      </Kanban>
    </div>
  )
}
