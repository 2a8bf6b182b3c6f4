import { ArrowDown01Icon, Cancel01Icon, UserGroupIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { useGroupMembers } from '@/features/groups/group-hooks'
import type { GroupMember } from '@/features/groups/group-types'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'
import { AssigneeRow } from './AssigneeRow'
import { shownName } from './task-form'

export interface TaskGroupRowProps {
  group: { id: string; name: string; color: string | null }
  isExpanded: boolean
  onToggleExpand: () => void
  onRemove: (groupId: string) => void
  onMemberMakeResponsible: (userId: string, member: GroupMember) => void
  responsibleUserId: string | null
  participantUserIds: string[]
  disabled?: boolean
}

/** A group on a task; opened, it lists the members who are not participants yet. */
export function TaskGroupRow({
  group,
  isExpanded,
  onToggleExpand,
  onRemove,
  onMemberMakeResponsible,
  responsibleUserId,
  participantUserIds,
  disabled = false,
}: TaskGroupRowProps) {
  const { t } = useTexts()
  const members = useGroupMembers(group.id)
  const list = members.data ?? []
  const others = list.filter((m) => !participantUserIds.includes(m.user_id))
  const toggleTitle = isExpanded ? t('tasks.group.collapse') : t('tasks.group.expand')
  return (
    <div data-slot="task-group-row" className="flex flex-col gap-2 rounded-md border px-3 py-2">
      <div className="flex items-center gap-2">
        <span
          className={cn(
            'flex size-6 items-center justify-center rounded-full border',
            !group.color && 'bg-muted',
          )}
          style={
            group.color
              ? { backgroundColor: `${group.color}20`, borderColor: group.color, color: group.color }
              : undefined
          }
        >
          <HugeiconsIcon icon={UserGroupIcon} className="size-3.5" />
        </span>
        <div className="flex min-w-0 flex-1 flex-col">
          <span dir="auto" className="truncate text-sm font-medium">
            {group.name}
          </span>
          <span className="text-xs text-muted-foreground">
            {members.isLoading ? t('tasks.group.loading') : t('tasks.group.members', { count: list.length })}
          </span>
        </div>
        <Button
          type="button"
          variant="ghost"
          size="icon"
          className="size-7"
          title={toggleTitle}
          aria-label={toggleTitle}
          aria-expanded={isExpanded}
          onClick={onToggleExpand}
        >
          <HugeiconsIcon
            icon={ArrowDown01Icon}
            className={cn('size-4 transition-transform', isExpanded && 'rotate-180')}
          />
        </Button>
        <Button
          type="button"
          variant="ghost"
          size="icon"
          className="size-7"
          title={t('tasks.group.remove')}
          aria-label={t('tasks.group.remove')}
          disabled={disabled}
          onClick={() => onRemove(group.id)}
        >
          <HugeiconsIcon icon={Cancel01Icon} className="size-4" />
        </Button>
      </div>
      {isExpanded ? (
        members.isLoading ? (
          <Spinner size="sm" text={t('tasks.group.loadingMembers')} />
        ) : list.length === 0 ? (
          <p className="text-xs text-muted-foreground">{t('tasks.group.noMembers')}</p>
        ) : others.length === 0 ? (
          <p className="text-xs text-muted-foreground">{t('tasks.group.allParticipants')}</p>
        ) : (
          <div className="flex flex-col gap-1">
            {others.map((member) => (
              <AssigneeRow
                key={member.user_id}
                userId={member.user_id}
                displayName={shownName(member.kb_profiles, t('tasks.dialog.unknownUser'))}
                avatarUrl={member.kb_profiles?.avatar_url}
                isResponsible={member.user_id === responsibleUserId}
                onMakeResponsible={(userId) => onMemberMakeResponsible(userId, member)}
                onRemove={() => undefined}
                disabled={disabled}
                compact
                hideRemove
              />
            ))}
          </div>
        )
      ) : null}
    </div>
  )
}
