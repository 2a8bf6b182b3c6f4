import { HashtagIcon, LockIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'

/** A lock for a private channel, a hash for an open one. */
export function ChannelIcon({ isPrivate, className }: { isPrivate: boolean; className?: string }) {
  return (
    <HugeiconsIcon
      icon={isPrivate ? LockIcon : HashtagIcon}
      size={16}
      className={className}
      data-slot={isPrivate ? 'private-channel-icon' : 'channel-icon'}
    />
  )
}
