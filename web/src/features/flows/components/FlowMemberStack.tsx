import { Add01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useTranslation } from 'react-i18next'
import { AvatarGroup } from '@/components/ui/avatar-group'
import { Tooltip, TooltipContent, TooltipTrigger } from '@/components/ui/tooltip'
import type { FlowMember } from '@/features/flows/api/flow-types'
import { MemberAvatar } from './MemberAvatar'

export interface FlowMemberStackProps {
  members: FlowMember[]
  /** Whether the user may add members, who alone get the add placeholder. */
  canAdd: boolean
  onOpen: () => void
}

/** The flow header's members: up to four avatars and the add placeholder, or four and "+N". */
export function FlowMemberStack({ members, canAdd, onOpen }: FlowMemberStackProps) {
  const { t } = useTranslation()
  return (
    <button
      type="button"
      data-slot="flow-member-stack"
      aria-label={t('flows.members')}
      className="rounded-full outline-none focus-visible:ring-[3px] focus-visible:ring-ring/50"
      onClick={onOpen}
    >
      <AvatarGroup max={5} size={40}>
        {members.map((member) => (
          <Tooltip key={member.id}>
            <TooltipTrigger asChild>
              <span className="block size-full">
                <MemberAvatar profile={member.kb_profiles} size="lg" />
              </span>
            </TooltipTrigger>
            <TooltipContent>
              {member.kb_profiles?.full_name || member.kb_profiles?.username || t('flows.unknownMember')}
            </TooltipContent>
          </Tooltip>
        ))}
        {canAdd ? (
          <Tooltip>
            <TooltipTrigger asChild>
              <span className="flex size-full items-center justify-center rounded-full border-2 border-dashed border-muted-foreground/40 bg-background text-muted-foreground">
                <HugeiconsIcon icon={Add01Icon} className="size-4" />
              </span>
            </TooltipTrigger>
            <TooltipContent>{t('flows.addMember')}</TooltipContent>
          </Tooltip>
        ) : null}
      </AvatarGroup>
    </button>
  )
}
