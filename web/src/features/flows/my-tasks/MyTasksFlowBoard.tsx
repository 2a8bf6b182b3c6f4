import { useMemo } from 'react'
import { Badge } from '@/components/ui/badge'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'
import type { MyTasksFlowGroup } from '@/features/flows/api/flow-types'
import { useDragToScroll } from '@/features/flows/board/useDragToScroll'
import { MyTasksColumnCards } from './MyTasksColumnCards'
import { myTasksBoardColumns, type MyTasksBoardColumn } from './my-tasks-board'

/** A read-only board of one flow's columns, holding only the user's tasks. */
export function MyTasksFlowBoard({
  group,
  workspaceSlug,
}: {
  group: MyTasksFlowGroup
  workspaceSlug: string
}) {
  const columns = useMemo(() => myTasksBoardColumns(group), [group])
  const { scrollContainerRef, isScrolling, handlers } = useDragToScroll({ scrollSpeed: 1.5 })
  return (
    <section data-slot="my-tasks-flow" className="flex flex-col gap-4">
      <h3 dir="auto" className="mx-8 border-b pb-2 text-xl font-semibold">
        {group.flow.name}
      </h3>
      <div
        ref={scrollContainerRef}
        className={cn(
          'cursor-grab overflow-x-auto pe-8 [scrollbar-width:none] [&::-webkit-scrollbar]:hidden',
          isScrolling && 'cursor-grabbing select-none',
        )}
        {...handlers}
      >
        <div
          className="grid w-max auto-rows-fr gap-4 ps-8"
          style={{ gridTemplateColumns: `repeat(${columns.length}, 320px) 2rem` }}
        >
          {columns.map((entry) => (
            <MyTasksColumn
              key={entry.column.id}
              entry={entry}
              flowId={group.flow.id}
              workspaceSlug={workspaceSlug}
            />
          ))}
          <div aria-hidden />
        </div>
      </div>
    </section>
  )
}

function MyTasksColumn({
  entry,
  flowId,
  workspaceSlug,
}: {
  entry: MyTasksBoardColumn
  flowId: string
  workspaceSlug: string
}) {
  const { t } = useTexts()
  return (
    <div data-slot="my-tasks-column" className="flex flex-col rounded-lg border bg-muted/50">
      <div className="flex items-center justify-between gap-2 p-3">
        <h4 dir="auto" className="truncate font-semibold">
          {entry.column.name}
        </h4>
        <Badge variant="secondary">{entry.tasks.length}</Badge>
      </div>
      <div className="flex min-h-[100px] flex-col px-3 pb-3">
        {entry.tasks.length === 0 ? (
          <p className="flex h-[100px] items-center justify-center text-sm text-muted-foreground/70">
            {t('kanban.myTasks.noTasksAssigned')}
          </p>
        ) : (
          <MyTasksColumnCards tasks={entry.tasks} flowId={flowId} workspaceSlug={workspaceSlug} />
        )}
      </div>
    </div>
  )
}
