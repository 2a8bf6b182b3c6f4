import { TaskDiscussion } from '@/features/chat/components/TaskDiscussion'
import { TaskPageTeam } from '@/app/task-details/TaskPageTeam'
import { TaskPage, type TaskPageSlots } from '@/features/flows/task-page/TaskPage'
import { SubtaskList } from '@/features/tasks/SubtaskList'
import { TaskActivityList } from '@/features/tasks/TaskActivityList'
import { TaskTimerButton } from '@/features/time-tracking/TaskTimerButton'
import { TaskTimeEntries } from '@/features/time-tracking/task/TaskTimeEntries'

// The task page holds the participants and groups, the task's checklist and history, the chat's discussion and time tracking's
// entries and timer; the frame puts them in.
const SLOTS: TaskPageSlots = {
  Team: TaskPageTeam,
  Subtasks: SubtaskList,
  Activity: TaskActivityList,
  Discussion: TaskDiscussion,
  TimeEntries: TaskTimeEntries,
  TimerButton: TaskTimerButton,
}

export function TaskPageView({ flowId, taskId }: { flowId: string; taskId: string }) {
  return <TaskPage flowId={flowId} taskId={taskId} slots={SLOTS} />
}
