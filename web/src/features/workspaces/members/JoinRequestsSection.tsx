import { Cancel01Icon, Tick02Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState, type RefObject } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Badge } from '@/components/ui/badge'
import { Button } from '@/components/ui/button'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import { getInitials } from '@/lib/initials'
import { ConfirmDialog } from './ConfirmDialog'
import type { JoinRequestWithPerson } from './invitation-types'
import { refusalText } from './invitation-refusals'
import { useApproveJoinRequest, useDenyJoinRequest } from './members-mutations'
import { RowsNearWindow } from './RowsNearWindow'
import { shortDate } from './short-date'

// A row of one line; a narrow window wraps its buttons under the name.
const REQUEST_ROW_ESTIMATE = 66

const personName = (request: JoinRequestWithPerson) =>
  request.kb_profiles?.full_name || request.kb_profiles?.username || ''

export function JoinRequestsSection({
  workspaceId,
  requests,
  scroller,
}: {
  workspaceId: string
  requests: JoinRequestWithPerson[]
  /** The page's scrolling element, which the rows are placed in. */
  scroller: RefObject<HTMLElement | null>
}) {
  const { t } = useTranslation()
  const approve = useApproveJoinRequest()
  const deny = useDenyJoinRequest()
  const [denying, setDenying] = useState<JoinRequestWithPerson | null>(null)
  if (requests.length === 0) return null

  const approveRequest = (request: JoinRequestWithPerson) =>
    approve.mutate(
      { requestId: request.id, workspaceId },
      {
        onSuccess: () =>
          toast.success(t('members.requests.approved'), {
            description: t('members.requests.approvedDescription', {
              name: personName(request) || t('members.requests.user'),
            }),
          }),
        onError: (error) =>
          toast.error(t('members.requests.approveFailed'), {
            description: refusalText(error) || t('members.tryAgain'),
          }),
      },
    )

  const confirmDeny = () => {
    if (!denying) return
    deny.mutate(
      { requestId: denying.id, workspaceId },
      {
        onSuccess: () => toast.success(t('members.requests.denied')),
        onError: (error) =>
          toast.error(t('members.requests.denyFailed'), {
            description: refusalText(error) || t('members.tryAgain'),
          }),
      },
    )
    setDenying(null)
  }

  return (
    <section data-slot="join-requests" className="flex flex-col gap-3 border-t pt-6">
      <div>
        <h2 className="text-lg font-semibold">{t('members.requests.title')}</h2>
        <p className="text-sm text-muted-foreground">
          {t('members.requests.count', { count: requests.length })}
        </p>
      </div>
      <RowsNearWindow
        items={requests}
        getKey={(request) => request.id}
        estimateSize={REQUEST_ROW_ESTIMATE}
        scroller={scroller}
        row={(request, index, measure) => {
          const name = personName(request) || t('members.unknown')
          const code = request.kb_workspace_invites?.invite_code
          return (
            <li
              key={request.id}
              ref={measure}
              data-index={index}
              data-slot="join-request"
              className="flex flex-wrap items-center gap-3 rounded-md border p-3"
            >
              <UserAvatar
                userId={request.user_id}
                src={request.kb_profiles?.avatar_url}
                fallback={getInitials(personName(request))}
                size="lg"
              />
              <div className="flex min-w-0 flex-1 flex-col">
                <span className="flex items-center gap-2">
                  <bdi className="truncate font-medium">{name}</bdi>
                  <Badge variant="outline">
                    {t('members.requests.asRole', { role: t(`workspace.${request.role}`) })}
                  </Badge>
                </span>
                <span className="flex gap-2 text-xs text-muted-foreground">
                  <span>{t('members.requests.requested', { date: shortDate(request.requested_at) })}</span>
                  {code ? (
                    <span dir="ltr" className="font-mono">
                      {t('members.requests.via', { code })}
                    </span>
                  ) : null}
                </span>
              </div>
              <Button
                variant="outline"
                size="sm"
                className="border-green-600 text-green-700 hover:text-green-700 dark:text-green-400"
                disabled={approve.isPending}
                onClick={() => approveRequest(request)}
              >
                <HugeiconsIcon icon={Tick02Icon} />
                {t('members.requests.approve')}
              </Button>
              <Button
                variant="outline"
                size="sm"
                className="border-destructive text-destructive hover:text-destructive"
                disabled={deny.isPending}
                onClick={() => setDenying(request)}
              >
                <HugeiconsIcon icon={Cancel01Icon} />
                {t('members.requests.deny')}
              </Button>
            </li>
          )
        }}
      />
      <ConfirmDialog
        open={denying !== null}
        title={t('members.requests.denyTitle')}
        text={t('members.requests.denyText', {
          name: (denying && personName(denying)) || t('members.requests.thisUser'),
        })}
        cancel={t('members.cancel')}
        confirm={t('members.requests.deny')}
        onConfirm={confirmDeny}
        onClose={() => setDenying(null)}
      />
    </section>
  )
}
