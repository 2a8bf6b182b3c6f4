import { useState } from 'react'
import { toast } from 'sonner'
import { useSetTaskAssignees, useSetTaskOwner } from '@/features/flows/api/board-mutations'
import { useFlowMembers, useTaskAssignees } from '@/features/flows/api/flow-hooks'
import type { TaskPageTask } from '@/features/flows/task-page/task-page-queries'
import { useWorkspaceGroups } from '@/entities/group/workspace-groups'
import { useTaskGroups } from '@/features/groups/group-hooks'
import { useSetTaskGroups } from '@/features/groups/group-mutations'
import { errorMessage } from '@/lib/error-message'
import { useTexts } from '@/lib/use-texts'
import { AssigneeRow } from './AssigneeRow'
import { TaskGroupRow } from './TaskGroupRow'
import { shownName } from './task-form'
import { TeamAddPopover } from './TeamAddPopover'

interface TaskPageTeamProps {
  task: TaskPageTask
  flowId: string
  /** After a stored change, so the page shows the stored values. */
  onChanged: () => void
}

type Change = 'participantAdded' | 'participantRemoved' | 'responsibleUpdated' | 'groupAdded' | 'groupRemoved'
const FAILED: Record<Change, string> = {
  participantAdded: 'taskDetails.participantAddFailed',
  participantRemoved: 'taskDetails.participantRemoveFailed',
  responsibleUpdated: 'taskDetails.responsibleUpdateFailed',
  groupAdded: 'taskDetails.groupAddFailed',
  groupRemoved: 'taskDetails.groupRemoveFailed',
}

/** The task page's participants and groups, each change written at once. */
export function TaskPageTeam({ task, flowId, onChanged }: TaskPageTeamProps) {
  const { t } = useTexts()
  const members = useFlowMembers(flowId)
  const assignees = useTaskAssignees(task.id)
  const taskGroups = useTaskGroups(task.id)
  const workspaceGroups = useWorkspaceGroups()
  const setAssignees = useSetTaskAssignees()
  const setGroups = useSetTaskGroups()
  const setOwner = useSetTaskOwner()
  const [expanded, setExpanded] = useState<ReadonlySet<string>>(new Set())

  const unknownUser = t('tasks.dialog.unknownUser')
  const savedIds = (assignees.data ?? []).map((a) => a.user_id)
  const known = new Map((workspaceGroups.data ?? []).map((g) => [g.id, g]))
  const savedGroups = (taskGroups.data ?? []).map((row) => {
    const group = known.get(row.group_id)
    return {
      id: row.group_id,
      name: group?.name ?? t('tasks.dialog.unknownGroup'),
      color: group?.color ?? null,
    }
  })
  const memberProfile = (userId: string) => members.data?.find((m) => m.user_id === userId)?.kb_profiles

  const done = (change: Change) => ({
    onSuccess: () => {
      toast.success(t(`taskDetails.${change}`))
      onChanged()
    },
    onError: (error: Error) => toast.error(t(FAILED[change]), { description: errorMessage(error) }),
  })
  const writeAssignees = (ids: string[], change: Change) =>
    setAssignees.mutate({ taskId: task.id, newAssigneeIds: ids }, done(change))
  const writeGroups = (ids: string[], change: Change) =>
    setGroups.mutate({ taskId: task.id, groupIds: ids }, done(change))
  const makeResponsible = (userId: string) =>
    setOwner.mutate({ taskId: task.id, ownerId: userId }, done('responsibleUpdated'))
  // A group's member becomes a participant first; only once that is stored are they made responsible.
  const makeGroupMemberResponsible = async (userId: string) => {
    if (!savedIds.includes(userId)) {
      try {
        await setAssignees.mutateAsync({ taskId: task.id, newAssigneeIds: [...savedIds, userId] })
      } catch (error) {
        return void toast.error(t('taskDetails.participantAddFailed'), { description: errorMessage(error) })
      }
    }
    makeResponsible(userId)
  }

  return (
    <section className="flex flex-col gap-2" aria-label={t('taskDetails.team')}>
      <div className="flex items-center justify-between">
        <span className="text-sm font-medium text-muted-foreground">{t('taskDetails.team')}</span>
        <TeamAddPopover
          members={members.data ?? []}
          groups={workspaceGroups.data ?? []}
          taken={{ participants: savedIds.map((value) => ({ value, label: '' })), groups: savedGroups }}
          onMember={(m) => writeAssignees([...savedIds, m.user_id], 'participantAdded')}
          onGroup={(g) => writeGroups([...savedGroups.map((s) => s.id), g.id], 'groupAdded')}
        />
      </div>
      {(assignees.data ?? []).length === 0 ? (
        <p className="rounded-md border border-dashed px-3 py-4 text-center text-sm text-muted-foreground">
          {t('taskDetails.noParticipants')}
        </p>
      ) : (
        <div className="flex flex-col gap-1.5">
          {(assignees.data ?? []).map((a) => {
            const profile = memberProfile(a.user_id) ?? a.kb_profiles
            return (
              <AssigneeRow
                key={a.user_id}
                userId={a.user_id}
                displayName={shownName(profile, unknownUser)}
                avatarUrl={profile?.avatar_url}
                isResponsible={task.owner_id === a.user_id}
                disabled={setOwner.isPending}
                onMakeResponsible={makeResponsible}
                onRemove={(userId) =>
                  writeAssignees(
                    savedIds.filter((id) => id !== userId),
                    'participantRemoved',
                  )
                }
              />
            )
          })}
        </div>
      )}
      {savedGroups.map((g) => (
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
          onRemove={(groupId) =>
            writeGroups(
              savedGroups.map((s) => s.id).filter((id) => id !== groupId),
              'groupRemoved',
            )
          }
          onMemberMakeResponsible={(userId) => void makeGroupMemberResponsible(userId)}
          responsibleUserId={task.owner_id}
          participantUserIds={savedIds}
          disabled={setAssignees.isPending || setGroups.isPending || setOwner.isPending}
        />
      ))}
    </section>
  )
}
