import { Delete02Icon, CrownIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState, type Ref } from 'react'
import { useTranslation } from 'react-i18next'
import { Badge } from '@/components/ui/badge'
import { Button } from '@/components/ui/button'
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from '@/components/ui/select'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import type { WorkspaceMember } from '@/entities/workspace/workspace-members'
import { getInitials } from '@/lib/initials'
import type { InviteRole } from './members-mutations'

interface MemberRowProps {
  member: WorkspaceMember
  own: boolean
  manageable: boolean
  busy: { role: boolean; removal: boolean }
  onRoleChange: (member: WorkspaceMember, role: InviteRole) => void
  onRemove: (member: WorkspaceMember) => void
  /** Where the list keeps the row, for a list that draws only the rows near the window. */
  index?: number
  ref?: Ref<HTMLLIElement>
}

export function MemberRow({
  member,
  own,
  manageable,
  busy,
  onRoleChange,
  onRemove,
  index,
  ref,
}: MemberRowProps) {
  const { t } = useTranslation()
  // The menu's options mount only while it is open: a closed menu keeps its options in a portal of
  // its own, which costs each of a page's many rows the browser's whole set of event listeners.
  const [menuOpen, setMenuOpen] = useState(false)
  const profile = member.kb_profiles
  const name = profile?.full_name || profile?.username || t('members.unknown')
  return (
    <li
      ref={ref}
      data-index={index}
      data-slot="member-row"
      className="flex items-center gap-3 rounded-md border p-3"
    >
      <UserAvatar
        userId={member.user_id}
        src={profile?.avatar_url}
        fallback={getInitials(profile?.full_name || profile?.username)}
        size="lg"
      />
      <div className="flex min-w-0 flex-1 flex-col">
        <span className="truncate font-medium">
          <bdi>{name}</bdi>
          {own ? <span className="ms-1 text-muted-foreground">{t('members.you')}</span> : null}
        </span>
        {profile?.username ? (
          <span dir="ltr" className="truncate text-start text-xs text-muted-foreground">
            {profile.username}
          </span>
        ) : null}
      </div>
      {member.role === 'owner' ? (
        <Badge>
          <HugeiconsIcon icon={CrownIcon} />
          {t('workspace.owner')}
        </Badge>
      ) : manageable ? (
        <Select
          value={member.role}
          open={menuOpen}
          onOpenChange={setMenuOpen}
          disabled={busy.role}
          onValueChange={(role) => onRoleChange(member, role as InviteRole)}
        >
          <SelectTrigger className="h-8 w-28" aria-label={t('members.changeRole', { name })}>
            <SelectValue>{t(`workspace.${member.role}`)}</SelectValue>
          </SelectTrigger>
          {menuOpen ? (
            <SelectContent>
              <SelectItem value="admin">{t('workspace.admin')}</SelectItem>
              <SelectItem value="member">{t('workspace.member')}</SelectItem>
            </SelectContent>
          ) : null}
        </Select>
      ) : (
        <Badge variant="secondary">{t(`workspace.${member.role}`)}</Badge>
      )}
      {manageable ? (
        <Button
          variant="ghost"
          size="icon"
          className="text-destructive hover:text-destructive"
          disabled={busy.removal}
          aria-label={t('members.removeMember', { name })}
          onClick={() => onRemove(member)}
        >
          <HugeiconsIcon icon={Delete02Icon} />
        </Button>
      ) : null}
    </li>
  )
}
