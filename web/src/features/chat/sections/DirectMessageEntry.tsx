import { Link } from '@tanstack/react-router'
import { CountBadge } from '@/components/ui/count-badge'
import { SidebarMenuButton } from '@/components/ui/sidebar'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import { getInitials } from '@/lib/initials'
import type { Channel } from '@/features/chat/api/chat-types'
import type { DirectMessagePeer } from './conversation-peer'
import { GroupAvatarStack } from './GroupAvatarStack'

/** A conversation's link: the other members' faces, the name and its unread notifications. */
export function DirectMessageEntry({
  channel,
  peer,
  slug,
  isActive,
  muted = false,
  unread,
}: {
  channel: Channel
  peer: DirectMessagePeer
  slug: string
  isActive: boolean
  muted?: boolean
  unread?: number
}) {
  const other = peer.members[0]
  return (
    <SidebarMenuButton
      asChild
      tooltip={peer.displayName}
      isActive={isActive}
      className={muted ? 'text-muted-foreground' : undefined}
    >
      <Link to="/$workspaceSlug/dm" params={{ workspaceSlug: slug }} search={{ channelId: channel.id }}>
        {peer.isGroup ? (
          <GroupAvatarStack members={peer.members} />
        ) : (
          <UserAvatar
            userId={other?.id}
            src={other?.avatar_url}
            fallback={getInitials(peer.displayName)}
            size="xs"
          />
        )}
        <span data-slot="conversation-name" dir="auto" className="min-w-0 flex-1 truncate">
          {peer.displayName}
        </span>
        <CountBadge count={unread} />
      </Link>
    </SidebarMenuButton>
  )
}
