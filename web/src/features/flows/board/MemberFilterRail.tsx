import { UserGroupIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useTranslation } from 'react-i18next'
import { Tooltip, TooltipContent, TooltipTrigger } from '@/components/ui/tooltip'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import type { FlowMember } from '@/features/flows/api/flow-types'
import { getInitials } from '@/lib/initials'
import { getMemberDisplayName } from '@/entities/profile/member-name'
import { cn } from '@/lib/utils'

interface MemberFilterRailProps {
  members: FlowMember[]
  selectedMemberIds: ReadonlySet<string>
  onSelectMember: (userId: string) => void
  onSelectAll: () => void
}

/** A pill at the board's edge: everybody, or one member's cards. */
export function MemberFilterRail({
  members,
  selectedMemberIds,
  onSelectMember,
  onSelectAll,
}: MemberFilterRailProps) {
  const { t } = useTranslation()
  const all = members.every((member) => selectedMemberIds.has(member.user_id))
  return (
    <div
      role="toolbar"
      aria-orientation="vertical"
      aria-label={t('kanban.memberFilter')}
      data-slot="member-filter-rail"
      className="fixed end-3 top-1/2 z-40 flex -translate-y-1/2 flex-col items-center gap-2 rounded-full border bg-background/70 p-1.5 shadow-lg backdrop-blur"
    >
      <Tooltip>
        <TooltipTrigger asChild>
          <button
            type="button"
            aria-label={t('kanban.allMembers')}
            aria-pressed={all}
            onClick={onSelectAll}
            className={cn(
              'flex size-8 items-center justify-center rounded-full text-muted-foreground hover:bg-accent',
              all && 'bg-primary/15 text-primary ring-2 ring-primary',
            )}
          >
            <HugeiconsIcon icon={UserGroupIcon} className="size-4" />
          </button>
        </TooltipTrigger>
        <TooltipContent side="left">{t('kanban.allMembers')}</TooltipContent>
      </Tooltip>
      {members.map((member) => {
        const name = getMemberDisplayName(member)
        const selected = selectedMemberIds.has(member.user_id)
        return (
          <Tooltip key={member.user_id}>
            <TooltipTrigger asChild>
              <button
                type="button"
                aria-label={name}
                aria-pressed={!all && selected}
                onClick={() => onSelectMember(member.user_id)}
                className={cn(
                  'rounded-full transition',
                  all && 'hover:ring-2 hover:ring-border',
                  !all && selected && 'ring-2 ring-primary',
                  !all && !selected && 'opacity-40 grayscale hover:opacity-60',
                )}
              >
                <UserAvatar
                  userId={member.user_id}
                  src={member.kb_profiles?.avatar_url}
                  fallback={getInitials(name)}
                  size="md"
                  showPresence={false}
                />
              </button>
            </TooltipTrigger>
            <TooltipContent side="left" dir="auto">
              {name}
            </TooltipContent>
          </Tooltip>
        )
      })}
    </div>
  )
}
