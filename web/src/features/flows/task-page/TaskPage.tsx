import {
  Activity01Icon,
  Clock01Icon,
  LeftToRightListBulletIcon,
  Message01Icon,
  Task01Icon,
} from '@hugeicons/core-free-icons'
import { HugeiconsIcon, type IconSvgElement } from '@hugeicons/react'
import { useEffect, type ComponentType, type ReactNode } from 'react'
import { Card, CardAction, CardContent, CardHeader, CardTitle } from '@/components/ui/card'
import { Spinner } from '@/components/ui/spinner'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'
import { useOpenTaskTabsStore } from '@/stores/open-task-tabs'
import { TaskDetailsPanel } from './TaskDetailsPanel'
import { TaskStatusMover } from './TaskStatusMover'
import { useRefreshTaskPageTask, useTaskPageTask, type TaskPageTask } from './task-page-queries'

/**
 * What other areas draw on the page: the participants and groups, the checklist and history, the
 * channel, the tracked time and the timer.
 */
export interface TaskPageSlots {
  Team: ComponentType<{ task: TaskPageTask; flowId: string; onChanged: () => void }>
  Subtasks: ComponentType<{ taskId: string }>
  Activity: ComponentType<{ taskId: string }>
  Discussion: ComponentType<{ taskId: string; flowId: string; taskTitle: string }>
  TimeEntries: ComponentType<{ taskId: string }>
  TimerButton: ComponentType<{ taskId: string; flowId: string }>
}

interface TaskPageProps {
  flowId: string
  taskId: string
  slots: TaskPageSlots
}

/** One task as a page: its column, its fields, its discussion, its time and its history. */
export function TaskPage({ flowId, taskId, slots }: TaskPageProps) {
  const { t } = useTexts()
  const task = useTaskPageTask(taskId)
  const refresh = useRefreshTaskPageTask(taskId)
  const openTaskTab = useOpenTaskTabsStore((state) => state.openTaskTab)
  const title = task.data?.kb_columns.flow_id === flowId ? task.data.title : undefined
  // The flow's tab of this task opens with the page and follows its stored title.
  useEffect(() => {
    if (title !== undefined) openTaskTab(flowId, taskId, title)
  }, [openTaskTab, flowId, taskId, title])

  if (task.isPending)
    return (
      <div className="flex min-h-[400px] flex-1 items-center justify-center">
        <Spinner />
      </div>
    )
  // A task of another flow than the address names is not this page's.
  if (task.isError || task.data.kb_columns.flow_id !== flowId)
    return (
      <div className="flex min-h-[400px] flex-1 flex-col items-center justify-center gap-2 text-center">
        <h1 className="text-lg font-semibold">{t('taskPage.notFound')}</h1>
        <p className="text-sm text-muted-foreground">{t('taskPage.notFoundDescription')}</p>
      </div>
    )

  const { Team, Subtasks, Activity, Discussion, TimeEntries, TimerButton } = slots
  const onChanged = () => void refresh()
  const record = task.data
  return (
    <div data-slot="task-page" className="flex-1 overflow-auto p-6">
      <div className="mx-auto grid max-w-[72rem] items-stretch gap-6 lg:grid-cols-2">
        <PageCard icon={LeftToRightListBulletIcon} title={t('taskPage.column')} className="lg:col-span-2">
          <TaskStatusMover
            taskId={record.id}
            currentColumnId={record.column_id}
            flowId={flowId}
            onMoved={onChanged}
          />
        </PageCard>
        <PageCard icon={Task01Icon} title={t('taskPage.details')}>
          <TaskDetailsPanel
            key={record.id}
            task={record}
            onChanged={onChanged}
            team={<Team task={record} flowId={flowId} onChanged={onChanged} />}
            subtasks={<Subtasks taskId={record.id} />}
          />
        </PageCard>
        <PageCard
          icon={Message01Icon}
          title={t('taskPage.channel')}
          className="h-[500px] max-h-[800px]"
          bodyClassName="p-0"
        >
          <Discussion taskId={record.id} flowId={flowId} taskTitle={record.title} />
        </PageCard>
        <PageCard
          icon={Clock01Icon}
          title={t('taskPage.timeEntries')}
          action={<TimerButton taskId={record.id} flowId={flowId} />}
        >
          <TimeEntries taskId={record.id} />
        </PageCard>
        <PageCard icon={Activity01Icon} title={t('taskPage.activity')}>
          <Activity taskId={record.id} />
        </PageCard>
      </div>
    </div>
  )
}

function PageCard({
  icon,
  title,
  className,
  bodyClassName,
  action,
  children,
}: {
  icon: IconSvgElement
  title: string
  className?: string
  bodyClassName?: string
  action?: ReactNode
  children: ReactNode
}) {
  return (
    <Card data-slot="task-page-card" className={cn('flex flex-col', className)}>
      <CardHeader>
        <CardTitle className="flex items-center gap-2">
          <HugeiconsIcon icon={icon} className="size-5 text-muted-foreground" aria-hidden />
          {title}
        </CardTitle>
        {action ? <CardAction>{action}</CardAction> : null}
      </CardHeader>
      <CardContent className={cn('flex min-h-0 flex-1 flex-col', bodyClassName)}>{children}</CardContent>
    </Card>
  )
}
