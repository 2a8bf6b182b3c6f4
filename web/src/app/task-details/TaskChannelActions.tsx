import { useNavigate } from '@tanstack/react-router'
import { Button } from '@/components/ui/button'
import { useTask } from '@/features/flows/api/flow-hooks'
import { useTexts } from '@/lib/use-texts'
import { useWorkspaceStore } from '@/stores/workspace'
import { useTaskDetailsDialog } from './useTaskDetailsDialog'

/** A task channel's header actions: its task's dialog and the task's card on the board. */
export function TaskChannelActions({ taskId }: { taskId: string }) {
  const { t } = useTexts()
  const navigate = useNavigate()
  const task = useTask(taskId)
  const slug = useWorkspaceStore((state) => state.getCurrentWorkspace()?.slug)
  const { openTask, dialog } = useTaskDetailsDialog()
  const flowId = task.data?.kb_columns.flow_id
  const unavailable = task.isLoading || !task.data || !flowId || !slug
  return (
    <>
      <Button
        variant="outline"
        size="sm"
        disabled={unavailable}
        onClick={() => task.data && openTask(task.data)}
      >
        {t('tasks.channel.openTask')}
      </Button>
      <Button
        variant="ghost"
        size="sm"
        disabled={unavailable}
        onClick={() =>
          flowId &&
          slug &&
          void navigate({
            to: '/$workspaceSlug/flow/$flowId/kanban',
            params: { workspaceSlug: slug, flowId },
            search: { highlightTask: taskId },
          })
        }
      >
        {t('tasks.channel.goToBoard')}
      </Button>
      {dialog}
    </>
  )
}
