import { useTranslation } from 'react-i18next'
import { Avatar, AvatarFallback, AvatarImage } from '@/components/ui/avatar'
import { avatarAddress } from '@/lib/storage-address'
import { cn } from '@/lib/utils'
import type { ChatProfile } from '@/features/chat/api/chat-types'
import { profileInitials } from './conversation-peer'

function StackAvatar({ profile, className }: { profile: ChatProfile; className: string }) {
  const picture = avatarAddress(profile.avatar_url)
  return (
    <Avatar data-slot="group-avatar" className={cn('ring-1 ring-sidebar', className)}>
      {picture ? <AvatarImage src={picture} alt="" /> : null}
      <AvatarFallback className="text-[8px]">{profileInitials(profile)}</AvatarFallback>
    </Avatar>
  )
}

// Each further face sits this far along, under the one before it.
const STEP_PX = 6
const FACE_PX = 16

/** The first faces of a group conversation's other members, overlapping, with the rest counted. */
export function GroupAvatarStack({
  members,
  maxDisplay = 2,
}: {
  members: ChatProfile[]
  maxDisplay?: number
}) {
  const { t } = useTranslation()
  const shown = members.slice(0, maxDisplay)
  const hidden = members.length - shown.length
  if (shown.length === 1 && hidden === 0)
    return (
      <span data-slot="group-avatar-stack" className="inline-flex shrink-0">
        <StackAvatar profile={shown[0]!} className="size-5" />
      </span>
    )
  const faces = shown.length + (hidden > 0 ? 1 : 0)
  return (
    <span
      data-slot="group-avatar-stack"
      className="relative inline-block h-4 shrink-0"
      style={{ width: FACE_PX + (faces - 1) * STEP_PX }}
    >
      {shown.map((profile, index) => (
        <span
          key={profile.id}
          className="absolute top-0"
          style={{ insetInlineStart: index * STEP_PX, zIndex: faces - index }}
        >
          <StackAvatar profile={profile} className="size-4" />
        </span>
      ))}
      {hidden > 0 ? (
        <span
          data-slot="group-avatar-more"
          className="absolute top-0 flex size-4 items-center justify-center rounded-full bg-muted text-[8px] font-medium text-muted-foreground ring-1 ring-sidebar"
          style={{ insetInlineStart: shown.length * STEP_PX, zIndex: 0 }}
        >
          {t('directMessages.moreMembers', { count: hidden })}
        </span>
      ) : null}
    </span>
  )
}
