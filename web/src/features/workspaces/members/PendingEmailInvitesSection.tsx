import { Cancel01Icon, Mail01Icon, RefreshIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState, type RefObject } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Badge } from '@/components/ui/badge'
import { Button } from '@/components/ui/button'
import type { EmailInviteWithInviter } from './invitation-types'
import { refusalText } from './invitation-refusals'
import { useCancelEmailInvite, useResendEmailInvite } from './members-mutations'
import { RowsNearWindow } from './RowsNearWindow'
import { shortDate } from './short-date'

const INVITE_ROW_ESTIMATE = 66

export function PendingEmailInvitesSection({
  workspaceId,
  invites,
  scroller,
}: {
  workspaceId: string
  invites: EmailInviteWithInviter[]
  /** The page's scrolling element, which the rows are placed in. */
  scroller: RefObject<HTMLElement | null>
}) {
  const { t } = useTranslation()
  const resend = useResendEmailInvite()
  const cancel = useCancelEmailInvite()
  const [now] = useState(Date.now)
  if (invites.length === 0) return null
  const failed = (title: string) => (error: Error) =>
    toast.error(title, { description: refusalText(error) || t('members.tryAgain') })

  return (
    <section data-slot="pending-email-invites" className="flex flex-col gap-3 border-t pt-6">
      <div>
        <h2 className="text-lg font-semibold">{t('members.pendingInvites.title')}</h2>
        <p className="text-sm text-muted-foreground">
          {t('members.pendingInvites.count', { count: invites.length })}
        </p>
      </div>
      <RowsNearWindow
        items={invites}
        getKey={(invite) => invite.id}
        estimateSize={INVITE_ROW_ESTIMATE}
        scroller={scroller}
        row={(invite, index, measure) => (
          <li
            key={invite.id}
            ref={measure}
            data-index={index}
            data-slot="email-invite"
            className="flex items-center gap-3 rounded-md border p-3"
          >
            <span className="flex size-10 shrink-0 items-center justify-center rounded-full bg-muted">
              <HugeiconsIcon icon={Mail01Icon} className="size-4 text-muted-foreground" />
            </span>
            <div className="flex min-w-0 flex-1 flex-col">
              <span dir="ltr" className="truncate text-start font-medium">
                {invite.email}
              </span>
              <span className="flex gap-2 text-xs text-muted-foreground">
                <span>{t('members.pendingInvites.sent', { date: shortDate(invite.created_at) })}</span>
                {new Date(invite.expires_at).getTime() < now ? (
                  <span className="text-destructive">{t('members.pendingInvites.expired')}</span>
                ) : null}
              </span>
            </div>
            <Badge variant="outline">{t(`workspace.${invite.role}`)}</Badge>
            <Button
              variant="ghost"
              size="icon"
              title={t('members.pendingInvites.resend')}
              aria-label={t('members.pendingInvites.resend')}
              disabled={resend.isPending}
              onClick={() =>
                resend.mutate(
                  {
                    inviteId: invite.id,
                    workspaceId,
                    email: invite.email,
                    role: invite.role === 'admin' ? 'admin' : 'member',
                  },
                  { onError: failed(t('members.pendingInvites.resendFailed')) },
                )
              }
            >
              <HugeiconsIcon icon={RefreshIcon} />
            </Button>
            <Button
              variant="ghost"
              size="icon"
              className="text-destructive hover:text-destructive"
              title={t('members.pendingInvites.cancel')}
              aria-label={t('members.pendingInvites.cancel')}
              disabled={cancel.isPending}
              onClick={() =>
                cancel.mutate(
                  { inviteId: invite.id, workspaceId },
                  { onError: failed(t('members.pendingInvites.cancelFailed')) },
                )
              }
            >
              <HugeiconsIcon icon={Cancel01Icon} />
            </Button>
          </li>
        )}
      />
    </section>
  )
}
