import { FolderOpenIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState, type ComponentType, type ReactNode } from 'react'
import { Empty, EmptyDescription, EmptyHeader, EmptyIcon, EmptyTitle } from '@/components/ui/empty'
import { Spinner } from '@/components/ui/spinner'
import { useTexts } from '@/lib/use-texts'
import { useMyAssignedTasks } from '@/features/flows/api/flow-hooks'
import { MyTasksFlowBoard } from './MyTasksFlowBoard'
import { MyTasksScrollerContext } from './my-tasks-scroller'

interface MyTasksHomeProps {
  workspaceSlug: string
  /** The user's tracked time, which time tracking draws above the tasks. */
  timeOverview: ReactNode
  /** Holds what a flow's cards share, as the timers of its tasks. */
  FlowScope: ComponentType<{ flowId: string; children: ReactNode }>
}

/** The workspace's home: the user's time, then their assigned tasks flow by flow. */
export function MyTasksHome({ workspaceSlug, timeOverview, FlowScope }: MyTasksHomeProps) {
  const { t } = useTexts()
  const groups = useMyAssignedTasks()
  const [scroller, setScroller] = useState<HTMLDivElement | null>(null)

  if (groups.isPending)
    return (
      <div className="flex min-h-[400px] flex-1 items-center justify-center">
        <Spinner />
      </div>
    )
  if (groups.isError)
    return (
      <p className="p-8 text-center text-destructive">
        {t('kanban.myTasks.loadFailed', { message: groups.error.message })}
      </p>
    )

  return (
    <div ref={setScroller} data-slot="my-tasks-home" className="flex flex-1 flex-col overflow-auto py-6">
      <h1 className="mb-4 px-8 text-lg font-bold">{t('kanban.myTasks.timeTracking')}</h1>
      {timeOverview}
      <h2 className="mb-4 px-8 text-lg font-bold">{t('kanban.myTasks.title')}</h2>
      {groups.data.length === 0 ? (
        <Empty className="mx-8">
          <EmptyHeader>
            <EmptyIcon className="text-muted-foreground">
              <HugeiconsIcon icon={FolderOpenIcon} size={48} />
            </EmptyIcon>
            <EmptyTitle>{t('kanban.myTasks.noFlows')}</EmptyTitle>
            <EmptyDescription>{t('kanban.myTasks.noFlowsDescription')}</EmptyDescription>
          </EmptyHeader>
        </Empty>
      ) : (
        <MyTasksScrollerContext.Provider value={scroller}>
          <div className="flex flex-col gap-6">
            {groups.data.map((group) => (
              <FlowScope key={group.flow.id} flowId={group.flow.id}>
                <MyTasksFlowBoard group={group} workspaceSlug={workspaceSlug} />
              </FlowScope>
            ))}
          </div>
        </MyTasksScrollerContext.Provider>
      )}
    </div>
  )
}
