import type { ReactNode } from 'react'
import { Avatar, AvatarFallback, AvatarImage } from '@/components/ui/avatar'
import { DeferredTooltip } from '@/components/ui/tooltip'
import { useCurrentTask, useIsOnline } from '@/entities/presence/use-presence'
import { avatarAddress } from '@/lib/storage-address'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'

export type UserAvatarSize = 'xs' | 'sm' | 'md' | 'lg'

const SIZES: Record<UserAvatarSize, { box: string; text: string; dot: string }> = {
  xs: { box: 'size-4', text: 'text-[8px]', dot: 'size-1.5 right-0 bottom-0' },
  sm: { box: 'size-6', text: 'text-[10px]', dot: 'size-2 -right-0.5 -bottom-0.5' },
  md: { box: 'size-8', text: 'text-xs', dot: 'size-2.5 -right-0.5 -bottom-0.5' },
  lg: { box: 'size-10', text: 'text-xs', dot: 'size-3 -right-0.5 -bottom-0.5' },
}

export interface UserAvatarProps {
  userId: string | null | undefined
  src?: string | null
  fallback: string
  className?: string
  showPresence?: boolean
  size?: UserAvatarSize
}

/** A person's picture or initials with a dot saying whether they are online, and what they work on. */
export function UserAvatar({ showPresence = true, ...props }: UserAvatarProps) {
  // Without the dot nothing is followed.
  return showPresence ? <PresenceAvatar {...props} /> : avatarBox(props)
}

/** The picture's element, a plain span so a tooltip trigger can take it as its child. */
function avatarBox(
  { src, fallback, className, size = 'md' }: Omit<UserAvatarProps, 'userId' | 'showPresence'>,
  children?: ReactNode,
) {
  const dims = SIZES[size]
  const picture = avatarAddress(src)
  return (
    <span data-slot="user-avatar" className={cn('relative inline-flex shrink-0', dims.box)}>
      <Avatar className={cn('size-full', className)}>
        {picture ? <AvatarImage src={picture} alt="" /> : null}
        <AvatarFallback className={dims.text}>{fallback}</AvatarFallback>
      </Avatar>
      {children}
    </span>
  )
}

/** Drawn many times over (every card of a board), so it reads its texts and its person cheaply. */
function PresenceAvatar({ userId, size = 'md', ...props }: Omit<UserAvatarProps, 'showPresence'>) {
  const { t } = useTexts()
  const online = useIsOnline(userId)
  const task = useCurrentTask(userId)
  const dims = SIZES[size]

  const box = avatarBox(
    { size, ...props },
    <span
      role="img"
      aria-label={online ? t('presence.online') : t('presence.offline')}
      data-online={online}
      className={cn(
        'absolute rounded-full ring-2 ring-background',
        online ? 'bg-green-500' : 'bg-gray-400',
        dims.dot,
      )}
    />,
  )

  if (!online || !task) return box
  return (
    <DeferredTooltip
      contentProps={{ side: 'top', className: 'max-w-[200px]' }}
      content={
        <>
          <p className="text-xs text-muted-foreground">{t('presence.workingOn')}</p>
          <p dir="auto" className="truncate font-medium">
            {task.title}
          </p>
        </>
      }
    >
      {box}
    </DeferredTooltip>
  )
}
