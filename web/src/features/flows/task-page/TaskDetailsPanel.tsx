import { Calendar03Icon, Flag01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState, type ReactNode } from 'react'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import { Calendar } from '@/components/ui/calendar'
import { Popover, PopoverContent, PopoverTrigger } from '@/components/ui/popover'
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from '@/components/ui/select'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import { errorMessage } from '@/lib/error-message'
import { getInitials } from '@/lib/initials'
import { useTexts } from '@/lib/use-texts'
import { useUserId } from '@/stores/signed-in-user'
import { useIsPersonalWorkspace } from '@/stores/workspace'
import { useUpdateTask, type TaskUpdates } from '@/features/flows/api/board-mutations'
import { DescriptionEditor, TitleEditor } from './TaskFieldEditors'
import { descriptionEdit, dueDateOf, titleEdit } from './task-field-rules'
import type { TaskPageTask } from './task-page-queries'

type Field = 'title' | 'description' | 'dueDate' | 'priority'

const PRIORITIES = [
  { value: 'none', key: 'none', priority: null },
  { value: '4', key: 'urgent', priority: 4 },
  { value: '3', key: 'high', priority: 3 },
  { value: '2', key: 'medium', priority: 2 },
  { value: '1', key: 'low', priority: 1 },
] as const

interface TaskDetailsPanelProps {
  task: TaskPageTask
  /** After a stored change, so the page shows the stored values. */
  onChanged: () => void
  /** The task's participants and groups, shown in a team workspace. */
  team: ReactNode
  subtasks: ReactNode
}

/** The task's fields, each written as soon as it is changed. */
export function TaskDetailsPanel({ task, onChanged, team, subtasks }: TaskDetailsPanelProps) {
  const { t, language } = useTexts()
  const userId = useUserId()
  const personal = useIsPersonalWorkspace()
  const update = useUpdateTask()
  const [calendarOpen, setCalendarOpen] = useState(false)

  const write = (field: Field, updates: TaskUpdates) =>
    update.mutate(
      { id: task.id, updates },
      {
        onSuccess: () => {
          toast.success(t(`taskDetails.${field}Updated`))
          onChanged()
        },
        onError: (error) =>
          toast.error(t(`taskDetails.${field}UpdateFailed`), { description: errorMessage(error) }),
      },
    )

  const saveTitle = (typed: string) => {
    const edit = titleEdit(task.title, typed)
    if (edit.kind === 'required') toast.error(t('taskDetails.titleRequired'))
    if (edit.kind === 'tooLong') {
      toast.error(t('kanban.taskTitleTooLong'))
      return false
    }
    if (edit.kind === 'save') write('title', { title: edit.title })
    return true
  }
  const saveDescription = (typed: string) => {
    const description = descriptionEdit(task.description, typed)
    if (description !== undefined) write('description', { description })
  }

  const due = task.due_date ? new Date(task.due_date) : undefined
  const priority = PRIORITIES.find((choice) => choice.priority === (task.priority ?? null)) ?? PRIORITIES[0]
  const me = task.kb_task_assignees.find((assignee) => assignee.user_id === userId)?.kb_profiles
  const myName = me?.full_name || me?.username || ''

  return (
    <div className="flex flex-col gap-6">
      <TitleEditor title={task.title} onSave={saveTitle} />
      <DescriptionEditor description={task.description} onSave={saveDescription} />
      <div className="grid gap-4 sm:grid-cols-2">
        <div className="flex flex-col gap-1">
          <span className="text-sm font-medium text-muted-foreground">{t('taskDetails.dueDate')}</span>
          <Popover open={calendarOpen} onOpenChange={setCalendarOpen}>
            <PopoverTrigger asChild>
              <Button variant="outline" className="justify-start font-normal">
                <HugeiconsIcon icon={Calendar03Icon} />
                {due
                  ? new Intl.DateTimeFormat(language, { dateStyle: 'long' }).format(due)
                  : t('taskDetails.pickDate')}
              </Button>
            </PopoverTrigger>
            <PopoverContent className="w-auto p-0" align="start">
              <Calendar
                mode="single"
                selected={due}
                defaultMonth={due}
                onSelect={(day) => {
                  setCalendarOpen(false)
                  write('dueDate', { due_date: dueDateOf(day) })
                }}
              />
            </PopoverContent>
          </Popover>
        </div>
        <div className="flex flex-col gap-1">
          <span className="text-sm font-medium text-muted-foreground">{t('taskDetails.priority')}</span>
          <Select
            value={priority.value}
            onValueChange={(value) => {
              const chosen = PRIORITIES.find((choice) => choice.value === value)
              if (chosen && chosen !== priority) write('priority', { priority: chosen.priority })
            }}
          >
            <SelectTrigger aria-label={t('taskDetails.priority')}>
              <HugeiconsIcon icon={Flag01Icon} />
              <SelectValue placeholder={t('taskDetails.selectPriority')} />
            </SelectTrigger>
            <SelectContent>
              {PRIORITIES.map((choice) => (
                <SelectItem key={choice.value} value={choice.value}>
                  {t(`taskDetails.priorities.${choice.key}`)}
                </SelectItem>
              ))}
            </SelectContent>
          </Select>
        </div>
      </div>
      {personal ? (
        <div className="flex items-center gap-3 rounded-lg border bg-muted/40 p-3">
          <UserAvatar userId={userId} src={me?.avatar_url} fallback={getInitials(myName)} />
          <div className="flex flex-col">
            <span className="text-sm font-medium">{t('taskDetails.assignedToYou')}</span>
            <span className="text-xs text-muted-foreground">{t('taskDetails.personalTaskNote')}</span>
          </div>
        </div>
      ) : (
        team
      )}
      <div className="flex flex-col gap-2">
        <span className="text-sm font-medium text-muted-foreground">{t('taskPage.subtasks')}</span>
        {subtasks}
      </div>
    </div>
  )
}
