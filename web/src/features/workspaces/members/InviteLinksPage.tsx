import { Copy01Icon, Delete02Icon, LockIcon, Tick02Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useEffect, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Badge } from '@/components/ui/badge'
import { Button } from '@/components/ui/button'
import { Label } from '@/components/ui/label'
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from '@/components/ui/select'
import { Spinner } from '@/components/ui/spinner'
import { Switch } from '@/components/ui/switch'
import { useWorkspaceStore } from '@/stores/workspace'
import { inviteLinkAddress } from './invite-link-address'
import type { WorkspaceInvite } from './invitation-types'
import { refusalText } from './invitation-refusals'
import { isManagerRole } from './member-rights'
import { useCreateInvite, useDeactivateInvite, type InviteRole } from './members-mutations'
import { useWorkspaceInvites } from './members-queries'

const COPIED_FOR_MS = 2000

function InviteLinkRow({
  invite,
  copied,
  deactivating,
  onCopy,
  onDeactivate,
}: {
  invite: WorkspaceInvite
  copied: boolean
  deactivating: boolean
  onCopy: () => void
  onDeactivate: () => void
}) {
  const { t } = useTranslation()
  return (
    <li data-slot="invite-link" className="flex flex-wrap items-center gap-2 rounded-md border p-3">
      <code dir="ltr" className="truncate rounded bg-muted px-2 py-1 font-mono text-xs">
        {invite.invite_code}
      </code>
      <Badge variant="outline">{t(`workspace.${invite.role}`)}</Badge>
      {invite.requires_approval ? (
        <Badge variant="secondary">
          <HugeiconsIcon icon={LockIcon} />
          {t('members.links.approvalRequired')}
        </Badge>
      ) : (
        <Badge variant="outline" className="border-green-600 text-green-700 dark:text-green-400">
          {t('members.links.autoJoin')}
        </Badge>
      )}
      {invite.max_uses ? (
        <span className="text-xs text-muted-foreground">
          {t('members.links.uses', { count: invite.use_count, max: invite.max_uses })}
        </span>
      ) : null}
      {invite.expires_at ? (
        <span className="text-xs text-muted-foreground">
          {t('members.links.expires', { date: new Date(invite.expires_at).toLocaleDateString() })}
        </span>
      ) : null}
      <span className="ms-auto flex gap-1">
        <Button
          variant="ghost"
          size="icon"
          title={t('members.links.copy')}
          aria-label={copied ? t('members.links.copied') : t('members.links.copy')}
          onClick={onCopy}
        >
          <HugeiconsIcon
            icon={copied ? Tick02Icon : Copy01Icon}
            className={copied ? 'text-green-600' : undefined}
          />
        </Button>
        <Button
          variant="ghost"
          size="icon"
          className="text-destructive hover:text-destructive"
          title={t('members.links.deactivate')}
          aria-label={t('members.links.deactivate')}
          disabled={deactivating}
          onClick={onDeactivate}
        >
          <HugeiconsIcon icon={Delete02Icon} />
        </Button>
      </span>
    </li>
  )
}

/** The workspace's shareable links: owners and admins create, copy and deactivate them. */
export function InviteLinksPage() {
  const { t } = useTranslation()
  const workspace = useWorkspaceStore((state) => state.getCurrentWorkspace())
  const allowed = !!workspace && !workspace.is_personal && isManagerRole(workspace.role)
  const invites = useWorkspaceInvites(allowed ? workspace.id : null)
  const create = useCreateInvite()
  const deactivate = useDeactivateInvite()
  const [role, setRole] = useState<InviteRole>('member')
  const [requiresApproval, setRequiresApproval] = useState(true)
  const [copiedId, setCopiedId] = useState<string | null>(null)

  useEffect(() => {
    if (!copiedId) return
    const timer = setTimeout(() => setCopiedId(null), COPIED_FOR_MS)
    return () => clearTimeout(timer)
  }, [copiedId])

  if (!allowed) return null
  const workspaceId = workspace.id
  const failed = (title: string) => (error: Error) =>
    toast.error(title, { description: refusalText(error) || t('members.tryAgain') })
  const copy = (invite: WorkspaceInvite) =>
    navigator.clipboard.writeText(inviteLinkAddress(invite.invite_code)).then(
      () => setCopiedId(invite.id),
      () => toast.error(t('members.links.copyFailed')),
    )
  const links = invites.data ?? []

  return (
    <div data-slot="invite-links-page" className="mx-auto flex w-full max-w-[42rem] flex-col gap-6 p-6">
      <div>
        <h2 className="text-xl font-semibold">{t('members.links.title')}</h2>
        <p className="text-sm text-muted-foreground">{t('members.links.description')}</p>
      </div>
      <div className="flex flex-col gap-3">
        <div className="flex items-center gap-2">
          <Select value={role} onValueChange={(next) => setRole(next as InviteRole)}>
            <SelectTrigger className="w-28" aria-label={t('members.links.role')}>
              <SelectValue />
            </SelectTrigger>
            <SelectContent>
              <SelectItem value="member">{t('workspace.member')}</SelectItem>
              <SelectItem value="admin">{t('workspace.admin')}</SelectItem>
            </SelectContent>
          </Select>
          <Button
            disabled={create.isPending}
            onClick={() =>
              create.mutate(
                { workspaceId, role, requiresApproval },
                { onError: failed(t('members.links.createFailed')) },
              )
            }
          >
            {create.isPending ? <Spinner size="sm" light /> : null}
            {t('members.links.create')}
          </Button>
        </div>
        <div className="flex items-center gap-3">
          <Switch id="require-approval" checked={requiresApproval} onCheckedChange={setRequiresApproval} />
          <div className="flex flex-col">
            <Label htmlFor="require-approval">{t('members.links.requireApproval')}</Label>
            <span className="text-xs text-muted-foreground">
              {requiresApproval ? t('members.links.approvalOn') : t('members.links.approvalOff')}
            </span>
          </div>
        </div>
      </div>
      {invites.isLoading ? (
        <div className="flex justify-center py-8">
          <Spinner />
        </div>
      ) : links.length ? (
        <div className="flex flex-col gap-2">
          <p className="text-sm text-muted-foreground">{t('members.links.active')}</p>
          <ul className="flex flex-col gap-2">
            {links.map((invite) => (
              <InviteLinkRow
                key={invite.id}
                invite={invite}
                copied={copiedId === invite.id}
                deactivating={deactivate.isPending}
                onCopy={() => void copy(invite)}
                onDeactivate={() =>
                  deactivate.mutate(
                    { inviteId: invite.id, workspaceId },
                    { onError: failed(t('members.links.deactivateFailed')) },
                  )
                }
              />
            ))}
          </ul>
        </div>
      ) : (
        <p className="rounded-md border p-4 text-sm text-muted-foreground">{t('members.links.none')}</p>
      )}
    </div>
  )
}
