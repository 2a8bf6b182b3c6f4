import { DeferredTooltip } from '@/components/ui/tooltip'
import { AvatarGroup } from '@/components/ui/avatar-group'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import { getInitials } from '@/lib/initials'
import { getMemberDisplayName } from '@/entities/profile/member-name'
import { useTexts } from '@/lib/use-texts'
import { assigneeSlots, groupInitials } from './assignee-slots'
import type { CardAssignee, CardGroup } from '@/features/flows/api/flow-types'

interface CardAssigneeStackProps {
  assignees: readonly CardAssignee[]
  groups: readonly (CardGroup | null | undefined)[]
  ownerId: string | null
  maxDisplay?: number
}

function Person({
  assignee,
  label,
  className,
}: {
  assignee: CardAssignee
  label: string
  className?: string
}) {
  const name = getMemberDisplayName(assignee)
  // Below the avatar: above it the avatar says what the person is working on.
  return (
    <DeferredTooltip content={label} contentProps={{ dir: 'auto', side: 'bottom' }}>
      <span data-slot="card-assignee" aria-label={label} className="inline-flex rounded-full">
        <UserAvatar
          userId={assignee.user_id}
          src={assignee.kb_profiles?.avatar_url}
          fallback={getInitials(name)}
          size="sm"
          className={className}
        />
      </span>
    </DeferredTooltip>
  )
}

/** The people and groups on a card: the responsible person first, then a few others and groups, and "+N". */
export function CardAssigneeStack({ assignees, groups, ownerId, maxDisplay = 3 }: CardAssigneeStackProps) {
  const { t, dir } = useTexts()
  const slots = assigneeSlots(assignees, groups, ownerId, maxDisplay)
  if (!slots.owner && slots.others.length === 0 && slots.groups.length === 0 && slots.overflow === 0)
    return null
  return (
    <div data-slot="card-assignee-stack" className="flex items-center gap-1">
      {slots.owner ? (
        <Person
          assignee={slots.owner}
          label={t('kanban.card.responsible', { name: getMemberDisplayName(slots.owner) })}
          className="border border-primary ring-1 ring-primary"
        />
      ) : null}
      {slots.others.length > 0 || slots.groups.length > 0 || slots.overflow > 0 ? (
        <AvatarGroup size={24} dir={dir}>
          {slots.others.map((assignee) => (
            <Person key={assignee.user_id} assignee={assignee} label={getMemberDisplayName(assignee)} />
          ))}
          {slots.groups.map((group) => (
            <DeferredTooltip key={group.id} content={group.name} contentProps={{ dir: 'auto' }}>
              <span
                data-slot="card-group"
                aria-label={group.name}
                className="flex size-6 items-center justify-center rounded-full border text-[10px] font-semibold"
                style={
                  group.color
                    ? { backgroundColor: `${group.color}20`, borderColor: group.color, color: group.color }
                    : { borderColor: 'currentColor' }
                }
              >
                {groupInitials(group.name)}
              </span>
            </DeferredTooltip>
          ))}
          {slots.overflow > 0 ? (
            <DeferredTooltip content={t('kanban.card.more', { count: slots.overflow })}>
              <span
                data-slot="card-overflow"
                className="flex size-6 items-center justify-center rounded-full bg-muted text-[10px] font-medium text-muted-foreground"
              >
                +{slots.overflow}
              </span>
            </DeferredTooltip>
          ) : null}
        </AvatarGroup>
      ) : null}
    </div>
  )
}
