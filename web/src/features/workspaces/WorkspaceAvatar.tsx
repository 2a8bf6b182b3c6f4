import { UserIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { Avatar, AvatarFallback, AvatarImage } from '@/components/ui/avatar'
import { avatarAddress } from '@/lib/storage-address'
import { cn } from '@/lib/utils'
import type { Workspace } from '@/entities/workspace/workspace'
import { workspaceInitials } from './workspace-initials'

/** The picture of a workspace: the user's own for the personal one, else the logo or initials. */
export function WorkspaceAvatar({
  workspace,
  profilePicture,
  className,
}: {
  workspace: Workspace
  profilePicture: string | null | undefined
  className?: string
}) {
  const picture = workspace.is_personal
    ? (avatarAddress(profilePicture) ?? workspace.logo_url)
    : workspace.logo_url
  return (
    <Avatar className={cn('rounded-lg', className)}>
      {picture ? <AvatarImage src={picture} alt="" /> : null}
      <AvatarFallback className="rounded-lg bg-sidebar-primary text-xs font-semibold text-sidebar-primary-foreground">
        {workspace.is_personal ? (
          <HugeiconsIcon icon={UserIcon} className="size-4 text-sidebar-primary-foreground" />
        ) : (
          workspaceInitials(workspace.name)
        )}
      </AvatarFallback>
    </Avatar>
  )
}
