import { Mail01Icon, Tick02Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useNavigate } from '@tanstack/react-router'
import { formatDistanceToNow } from 'date-fns'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Avatar, AvatarFallback, AvatarImage } from '@/components/ui/avatar'
import { Badge } from '@/components/ui/badge'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { useMyPendingInvites } from '@/entities/workspace/my-pending-invites'
import { refusalText } from './invitation-refusals'
import { invitationInitials } from './invitation-view'
import { useAcceptEmailInvite } from './members-mutations'

/** The signed-in person's own pending invitations, each accepted here. */
export function PendingInvitesPage() {
  const { t } = useTranslation()
  const navigate = useNavigate()
  const invites = useMyPendingInvites()
  const accept = useAcceptEmailInvite()

  if (invites.isLoading)
    return (
      <div className="flex flex-1 items-center justify-center">
        <Spinner />
      </div>
    )
  const rows = invites.data ?? []
  return (
    <div data-slot="pending-invites-page" className="mx-auto flex w-full max-w-3xl flex-col gap-6 p-6">
      <div>
        <h1 className="text-2xl font-semibold">{t('invites.title')}</h1>
        <p className="text-sm text-muted-foreground">{t('invites.description')}</p>
      </div>
      {rows.length === 0 ? (
        <div className="flex flex-col items-center gap-3 py-12 text-muted-foreground">
          <HugeiconsIcon icon={Mail01Icon} className="size-12" />
          <p>{t('invites.empty')}</p>
        </div>
      ) : (
        <ul className="flex flex-col gap-3">
          {rows.map((invite) => {
            const workspace = invite.kb_workspaces
            return (
              <li
                key={invite.id}
                data-slot="pending-invite"
                className="flex flex-col gap-3 rounded-lg border p-4"
              >
                <div className="flex items-center gap-3">
                  <Avatar className="size-12 rounded-lg">
                    {workspace?.logo_url ? (
                      <AvatarImage src={workspace.logo_url} alt={workspace.name || 'Workspace'} />
                    ) : null}
                    <AvatarFallback className="rounded-lg">
                      {invitationInitials(workspace?.name)}
                    </AvatarFallback>
                  </Avatar>
                  <div className="flex min-w-0 flex-1 flex-col">
                    <bdi className="truncate font-medium">
                      {workspace?.name || t('invites.unknownWorkspace')}
                    </bdi>
                    <span className="text-xs text-muted-foreground">
                      {t('invites.invitedBy', {
                        name:
                          invite.inviter?.full_name || invite.inviter?.username || t('invites.unknownUser'),
                      })}
                    </span>
                  </div>
                  <Badge variant={invite.role === 'admin' ? 'default' : 'secondary'}>
                    {t(`workspace.${invite.role}`)}
                  </Badge>
                </div>
                <div className="flex items-center justify-between gap-2">
                  <span className="text-xs text-muted-foreground">
                    {t('invites.expires', {
                      date: formatDistanceToNow(new Date(invite.expires_at), { addSuffix: true }),
                    })}
                  </span>
                  <Button
                    size="sm"
                    disabled={accept.isPending}
                    onClick={() =>
                      accept.mutate(invite.invite_token, {
                        onSuccess: () => {
                          toast.success(t('invites.acceptSuccess'), {
                            description: t('invites.acceptSuccessDescription', {
                              workspace: workspace?.name || 'workspace',
                            }),
                          })
                          if (workspace?.slug)
                            void navigate({
                              to: '/$workspaceSlug',
                              params: { workspaceSlug: workspace.slug },
                            })
                        },
                        onError: (error) => {
                          console.error('Failed to accept invite:', error)
                          toast.error(t('invites.acceptFailed'), {
                            description: refusalText(error) || t('errors.tryAgain'),
                          })
                        },
                      })
                    }
                  >
                    <HugeiconsIcon icon={Tick02Icon} />
                    {t('invites.accept')}
                  </Button>
                </div>
              </li>
            )
          })}
        </ul>
      )}
    </div>
  )
}
