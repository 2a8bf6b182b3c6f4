import { Calendar03Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useStore } from '@tanstack/react-form'
import { useNavigate } from '@tanstack/react-router'
import { useEffect, useState } from 'react'
import { toast } from 'sonner'
import { useAppForm } from '@/components/form/app-form'
import { Button } from '@/components/ui/button'
import { Calendar } from '@/components/ui/calendar'
import { Checkbox } from '@/components/ui/checkbox'
import { Dialog, DialogContent } from '@/components/ui/dialog'
import { DialogForm } from '@/components/form/dialog-form'
import { Label } from '@/components/ui/label'
import { Popover, PopoverContent, PopoverTrigger } from '@/components/ui/popover'
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from '@/components/ui/select'
import { Spinner } from '@/components/ui/spinner'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import { useTaskChannel } from '@/features/chat/api/chat-hooks'
import { useCreateChannel } from '@/features/chat/api/chat-mutations'
import { useSetTaskAssignees, useSetTaskOwner, useUpdateTask } from '@/features/flows/api/board-mutations'
import { useFlow, useFlowMembers, useTask, useTaskAssignees } from '@/features/flows/api/flow-hooks'
import type { Task } from '@/features/flows/api/flow-types'
import { useWorkspaceGroups } from '@/entities/group/workspace-groups'
import { useTaskGroups } from '@/features/groups/group-hooks'
import type { GroupMember } from '@/features/groups/group-types'
import { useSetTaskGroups } from '@/features/groups/group-mutations'
import { useMyProfile } from '@/features/workspaces/workspace-hooks'
import { errorMessage } from '@/lib/error-message'
import { getInitials } from '@/lib/initials'
import { useTexts } from '@/lib/use-texts'
import { useKanbanStore } from '@/stores/kanban'
import { useOpenTaskTabsStore } from '@/stores/open-task-tabs'
import { useIsPersonalWorkspace, useWorkspaceStore } from '@/stores/workspace'
import { AssigneeRow } from './AssigneeRow'
import { TeamAddPopover } from './TeamAddPopover'
import { TaskGroupRow } from './TaskGroupRow'
import {
  dueDateOfDay,
  formValuesOf,
  sameIds,
  shownName,
  taskUpdatesOf,
  type TaskFormValues,
} from './task-form'

const TITLE_LIMIT = 200

/** The form's values and the task they were filled from. */
type DialogValues = TaskFormValues & { taskId: string | null }

const EMPTY_FORM: DialogValues = {
  taskId: null,
  title: '',
  description: '',
  dueDate: null,
  priority: '',
  free: false,
  participants: [],
  groups: [],
}

const PRIORITIES = [
  { value: 'none', key: 'none' },
  { value: '4', key: 'urgent' },
  { value: '3', key: 'high' },
  { value: '2', key: 'medium' },
  { value: '1', key: 'low' },
] as const

export interface TaskDetailsDialogProps {
  task: Task | null
  open: boolean
  onOpenChange: (open: boolean) => void
}

/** Edits one task: its fields, participants and groups are saved together; the responsible person at once. */
export function TaskDetailsDialog({ task: given, open, onOpenChange }: TaskDetailsDialogProps) {
  const { t, language } = useTexts()
  const navigate = useNavigate()
  const flowId = useKanbanStore((state) => state.currentFlowId)
  const workspace = useWorkspaceStore((state) => state.getCurrentWorkspace())
  const role = workspace?.role ?? 'member'
  const personal = useIsPersonalWorkspace()
  const profile = useMyProfile()
  const openTaskTab = useOpenTaskTabsStore((state) => state.openTaskTab)

  const taskId = given?.id
  // The stored task as the cache holds it now, so the responsible person shows a write at once.
  const task = useTask(open ? taskId : undefined).data ?? given
  const flow = useFlow(flowId ?? undefined)
  const members = useFlowMembers(flowId ?? undefined)
  const assignees = useTaskAssignees(taskId)
  const taskGroups = useTaskGroups(taskId)
  const workspaceGroups = useWorkspaceGroups()
  const channel = useTaskChannel(taskId)

  const update = useUpdateTask()
  const setAssignees = useSetTaskAssignees()
  const setGroups = useSetTaskGroups()
  const setOwner = useSetTaskOwner()
  const createChannel = useCreateChannel()

  const [expanded, setExpanded] = useState<ReadonlySet<string>>(new Set())
  const [calendarOpen, setCalendarOpen] = useState(false)

  const withFree = (role === 'owner' || role === 'admin') && !flow.data?.free
  const unknown = { user: t('tasks.dialog.unknownUser'), group: t('tasks.dialog.unknownGroup') }

  const form = useAppForm({
    defaultValues: EMPTY_FORM,
    onSubmit: ({ value }) => save(value),
  })
  // Only the fields the dialog itself draws: a key typed in the title or description draws that
  // field alone, not the whole dialog.
  const values = {
    taskId: useStore(form.store, (state) => state.values.taskId),
    dueDate: useStore(form.store, (state) => state.values.dueDate),
    priority: useStore(form.store, (state) => state.values.priority),
    free: useStore(form.store, (state) => state.values.free),
    participants: useStore(form.store, (state) => state.values.participants),
    groups: useStore(form.store, (state) => state.values.groups),
  }

  // Filled once per opened task, when its saved assignees and groups are there: later reads and
  // the dialog's own writes never replace what the user typed.
  const ready = !!given && assignees.isSuccess && taskGroups.isSuccess
  const filledFor = values.taskId
  useEffect(() => {
    if (!open) {
      if (form.state.values.taskId !== null) form.reset(EMPTY_FORM, { keepDefaultValues: true })
      return
    }
    if (!given || !ready || form.state.values.taskId === given.id) return
    // The defaults stay empty: a reset that made these the defaults would be undone by the
    // form's next render, which hands it the empty defaults again.
    form.reset(
      {
        ...formValuesOf(given, assignees.data, taskGroups.data, members.data ?? [], unknown),
        taskId: given.id,
      },
      { keepDefaultValues: true },
    )
    // Only the arrival of the saved lists fills the form; later changes of them do not.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open, given?.id, ready])

  const savedAssigneeIds = (assignees.data ?? []).map((a) => a.user_id)
  const savedGroupIds = (taskGroups.data ?? []).map((g) => g.group_id)
  const busy = update.isPending || setAssignees.isPending || setGroups.isPending
  const filled = !!given && filledFor === given.id

  async function save(value: TaskFormValues) {
    if (!task) return
    const title = value.title.trim()
    if (!title) return void toast.error(t('tasks.dialog.titleRequired'))
    if (title.length > TITLE_LIMIT) return void toast.error(t('kanban.taskTitleTooLong'))
    const participantIds = value.participants.map((p) => p.value)
    if (task.owner_id && !participantIds.includes(task.owner_id))
      toast.warning(t('tasks.dialog.responsibleRemoved'), {
        description: t('tasks.dialog.responsibleRemovedDescription'),
      })
    try {
      await update.mutateAsync({ id: task.id, updates: taskUpdatesOf(value, withFree) })
    } catch (error) {
      return void toast.error(t('tasks.dialog.updateFailed'), {
        description: errorMessage(error) || t('tasks.dialog.pleaseTryAgain'),
      })
    }
    const groupIds = value.groups.map((g) => g.id)
    const writes: Promise<boolean>[] = []
    const report = (failure: string) => (error: unknown) => {
      toast.error(failure, { description: errorMessage(error) || t('tasks.dialog.pleaseTryAgain') })
      return false
    }
    if (!sameIds(participantIds, savedAssigneeIds))
      writes.push(
        setAssignees
          .mutateAsync({ taskId: task.id, newAssigneeIds: participantIds })
          .then(() => true, report(t('tasks.dialog.assigneesFailed'))),
      )
    if (!sameIds(groupIds, savedGroupIds))
      writes.push(
        setGroups
          .mutateAsync({ taskId: task.id, groupIds })
          .then(() => true, report(t('tasks.dialog.groupsFailed'))),
      )
    const results = await Promise.all(writes)
    if (results.every(Boolean)) {
      toast.success(t('tasks.dialog.updated'))
      onOpenChange(false)
    }
  }

  const makeResponsible = (userId: string) => {
    if (!task) return
    setOwner.mutate(
      { taskId: task.id, ownerId: userId },
      {
        onSuccess: () => toast.success(t('tasks.dialog.responsibleUpdated')),
        onError: (error) =>
          toast.error(t('tasks.dialog.responsibleFailed'), { description: errorMessage(error) }),
      },
    )
  }

  const makeGroupMemberResponsible = async (userId: string, member: GroupMember) => {
    if (!task) return
    if (!values.participants.some((p) => p.value === userId)) {
      form.setFieldValue('participants', (list) => [
        ...list,
        { value: userId, label: shownName(member.kb_profiles, unknown.user) },
      ])
      try {
        await setAssignees.mutateAsync({ taskId: task.id, newAssigneeIds: [...savedAssigneeIds, userId] })
      } catch (error) {
        return void toast.error(t('tasks.dialog.participantAddFailed'), { description: errorMessage(error) })
      }
    }
    makeResponsible(userId)
  }

  const goToPage = () => {
    if (!task || !flowId || !workspace) return
    openTaskTab(flowId, task.id, task.title)
    // The page that holds the dialog is left, and the dialog goes with it: closing it first would
    // play its closing animation, which reads the page's styles, before the task page's reads start.
    void navigate({
      to: '/$workspaceSlug/flow/$flowId/tasks/$taskId',
      params: { workspaceSlug: workspace.slug, flowId, taskId: task.id },
    }).then(() => onOpenChange(false))
  }

  const discuss = async () => {
    if (!task || !flowId || !workspace) return
    try {
      const existing = channel.data ?? (await channel.refetch()).data ?? null
      let channelId = existing?.id
      if (!channelId) {
        const made = await createChannel.mutateAsync({
          name: `task-${task.id.slice(0, 8)}`,
          description: task.title,
          task_id: task.id,
          flow_id: flowId,
        })
        channelId = made.id
        toast.success(t('tasks.dialog.channelCreated'))
      }
      onOpenChange(false)
      void navigate({
        to: '/$workspaceSlug/flow/$flowId/channels',
        params: { workspaceSlug: workspace.slug, flowId },
        search: { channelId },
      })
    } catch (error) {
      toast.error(t('tasks.dialog.channelFailed'), {
        description: errorMessage(error) || t('tasks.dialog.pleaseTryAgain'),
      })
    }
  }

  const memberOf = (userId: string) => members.data?.find((m) => m.user_id === userId)?.kb_profiles
  const dueDay = values.dueDate ? new Date(values.dueDate) : undefined

  return (
    <Dialog
      open={open}
      onOpenChange={(next) => {
        if (!next) setExpanded(new Set())
        onOpenChange(next)
      }}
    >
      <DialogContent
        data-slot="task-details-dialog"
        className="max-h-[90vh] overflow-y-auto sm:max-w-[500px]"
      >
        <DialogForm
          title={t('tasks.dialog.title')}
          description={t('tasks.dialog.description')}
          onSubmit={() => void form.handleSubmit()}
          cancel={{ label: t('tasks.dialog.cancel'), onClick: () => onOpenChange(false) }}
          submit={{
            label: busy ? t('tasks.dialog.saving') : t('tasks.dialog.save'),
            disabled: busy || !filled,
            icon: busy ? <Spinner size="sm" light /> : null,
          }}
        >
          <form.AppField name="title">
            {(field) => (
              <field.TextField
                id="task-title"
                label={t('tasks.dialog.titleLabel')}
                required
                dir="auto"
                placeholder={t('tasks.dialog.titlePlaceholder')}
              />
            )}
          </form.AppField>
          <form.AppField name="description">
            {(field) => (
              <field.TextareaField
                id="task-description"
                label={t('tasks.dialog.descriptionLabel')}
                rows={3}
                dir="auto"
                placeholder={t('tasks.dialog.descriptionPlaceholder')}
              />
            )}
          </form.AppField>
          <div className="grid grid-cols-2 gap-4">
            <div className="flex flex-col gap-2">
              <Label>{t('tasks.dialog.dueDate')}</Label>
              <Popover open={calendarOpen} onOpenChange={setCalendarOpen}>
                <PopoverTrigger asChild>
                  <Button
                    type="button"
                    variant="outline"
                    className="justify-start font-normal"
                    data-slot="due-date"
                  >
                    <HugeiconsIcon icon={Calendar03Icon} />
                    {dueDay
                      ? dueDay.toLocaleDateString(language, { dateStyle: 'long' })
                      : t('tasks.dialog.pickDate')}
                  </Button>
                </PopoverTrigger>
                <PopoverContent className="w-auto p-0" align="start">
                  <Calendar
                    mode="single"
                    selected={dueDay}
                    defaultMonth={dueDay}
                    onSelect={(day) => {
                      form.setFieldValue('dueDate', dueDateOfDay(day))
                      setCalendarOpen(false)
                    }}
                  />
                </PopoverContent>
              </Popover>
            </div>
            <div className="flex flex-col gap-2">
              <Label htmlFor="task-priority">{t('tasks.dialog.priority')}</Label>
              <Select
                value={values.priority || 'none'}
                onValueChange={(value) => form.setFieldValue('priority', value === 'none' ? '' : value)}
              >
                <SelectTrigger id="task-priority" className="w-full">
                  <SelectValue placeholder={t('tasks.dialog.selectPriority')} />
                </SelectTrigger>
                <SelectContent>
                  {PRIORITIES.map((p) => (
                    <SelectItem key={p.value} value={p.value}>
                      {t(`tasks.dialog.priorities.${p.key}`)}
                    </SelectItem>
                  ))}
                </SelectContent>
              </Select>
            </div>
          </div>
          {withFree ? (
            <label className="flex items-center gap-2 rounded-md border px-3 py-2 text-sm">
              <Checkbox
                checked={values.free}
                disabled={busy}
                onCheckedChange={(checked) => form.setFieldValue('free', checked === true)}
              />
              {t('tasks.dialog.nonBillable')}
            </label>
          ) : null}
          {personal ? (
            <div className="flex items-center gap-3 rounded-md border bg-muted/40 px-3 py-2">
              <UserAvatar
                userId={profile.data?.id}
                src={profile.data?.avatar_url}
                fallback={getInitials(profile.data?.full_name || profile.data?.username)}
              />
              <div className="flex flex-col">
                <span className="text-sm font-medium">{t('tasks.dialog.assignedToYou')}</span>
                <span className="text-xs text-muted-foreground">{t('tasks.dialog.personalNote')}</span>
              </div>
            </div>
          ) : (
            <section className="flex flex-col gap-2" aria-label={t('tasks.dialog.team')}>
              <div className="flex items-center justify-between">
                <Label>{t('tasks.dialog.team')}</Label>
                <TeamAddPopover
                  members={members.data ?? []}
                  groups={workspaceGroups.data ?? []}
                  taken={values}
                  onMember={(m) =>
                    form.setFieldValue('participants', (list) => [
                      ...list,
                      { value: m.user_id, label: shownName(m.kb_profiles, unknown.user) },
                    ])
                  }
                  onGroup={(g) =>
                    form.setFieldValue('groups', (list) => [
                      ...list,
                      { id: g.id, name: g.name, color: g.color },
                    ])
                  }
                />
              </div>
              {values.participants.length === 0 ? (
                <p className="rounded-md border border-dashed px-3 py-4 text-center text-sm text-muted-foreground">
                  {t('tasks.dialog.noParticipants')}
                </p>
              ) : (
                <div className="flex flex-col gap-1.5">
                  {values.participants.map((p) => {
                    const person = memberOf(p.value)
                    return (
                      <AssigneeRow
                        key={p.value}
                        userId={p.value}
                        displayName={person ? shownName(person, p.label) : p.label}
                        avatarUrl={person?.avatar_url}
                        isResponsible={task?.owner_id === p.value}
                        disabled={setOwner.isPending}
                        onMakeResponsible={makeResponsible}
                        onRemove={(userId) =>
                          form.setFieldValue('participants', (list) => list.filter((x) => x.value !== userId))
                        }
                      />
                    )
                  })}
                </div>
              )}
              {values.groups.map((g) => (
                <TaskGroupRow
                  key={g.id}
                  group={g}
                  isExpanded={expanded.has(g.id)}
                  onToggleExpand={() =>
                    setExpanded((set) => {
                      const next = new Set(set)
                      if (!next.delete(g.id)) next.add(g.id)
                      return next
                    })
                  }
                  onRemove={(groupId) => {
                    form.setFieldValue('groups', (list) => list.filter((x) => x.id !== groupId))
                    setExpanded((set) => {
                      const next = new Set(set)
                      next.delete(groupId)
                      return next
                    })
                  }}
                  onMemberMakeResponsible={(userId, member) =>
                    void makeGroupMemberResponsible(userId, member)
                  }
                  responsibleUserId={task?.owner_id ?? null}
                  participantUserIds={values.participants.map((p) => p.value)}
                  disabled={busy || setOwner.isPending}
                />
              ))}
            </section>
          )}
          <div className="flex gap-2">
            {!personal ? (
              <Button
                type="button"
                variant="secondary"
                disabled={createChannel.isPending || !flowId}
                onClick={() => void discuss()}
              >
                {t('tasks.dialog.discuss')}
              </Button>
            ) : null}
            <Button type="button" variant="secondary" disabled={!flowId} onClick={goToPage}>
              {t('tasks.dialog.open')}
            </Button>
          </div>
        </DialogForm>
      </DialogContent>
    </Dialog>
  )
}
