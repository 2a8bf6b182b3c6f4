import {
  Alert02Icon,
  Cancel01Icon,
  CheckmarkCircle02Icon,
  Clock01Icon,
  Mail01Icon,
} from '@hugeicons/core-free-icons'
import { Link, useNavigate, useParams } from '@tanstack/react-router'
import { useState } from 'react'
import { Trans, useTranslation } from 'react-i18next'
import { Badge } from '@/components/ui/badge'
import { Button, buttonVariants } from '@/components/ui/button'
import { useAuthStore } from '@/stores/auth-store'
import { DeadEndCard, FailureCard, InvitationCard, WorkspaceMark } from './InvitationCard'
import { refusalText } from './invitation-refusals'
import { invitationView, type AcceptState } from './invitation-view'
import { useAcceptEmailInvite } from './members-mutations'
import { useEmailInviteByToken } from './members-queries'
import { useRedirectAfterJoin } from './useRedirectAfterJoin'

/** "/invite/<token>": an invitation by e-mail, accepted by the person it names. */
export function InviteTokenPage() {
  const { t } = useTranslation()
  const navigate = useNavigate()
  const { token = '' } = useParams({ strict: false })
  const user = useAuthStore((state) => state.user)
  const authLoading = useAuthStore((state) => state.loading)
  const invite = useEmailInviteByToken(token)
  const accept = useAcceptEmailInvite()
  // The page judges expiry against the time it opened.
  const [now] = useState(Date.now)
  const [state, setState] = useState<AcceptState>('idle')
  const [errorText, setErrorText] = useState('')
  const [joinedSlug, setJoinedSlug] = useState<string | null>(null)

  useRedirectAfterJoin(joinedSlug)

  const view = invitationView({
    loading: authLoading || invite.isLoading,
    failed: invite.isError,
    invite: invite.data,
    signedIn: !!user,
    state,
    now,
  })
  const row = invite.data
  const workspaceName = row?.kb_workspaces?.name ?? ''
  const inviterName = row?.inviter?.full_name || row?.inviter?.username || t('members.invitation.teamMember')
  const roleText = t(`workspace.${row?.role ?? 'member'}`)
  const goHome = () => void navigate({ to: '/' })
  const home = { homeLabel: t('members.invitation.goHome'), onHome: goHome }
  const acceptInvite = () => {
    setState('accepting')
    accept.mutate(token, {
      onSuccess: (outcome) => {
        setState('success')
        setJoinedSlug(outcome.workspace_slug ?? '')
      },
      onError: (error) => {
        setErrorText(refusalText(error) || t('members.invitation.acceptFailed'))
        setState('error')
      },
    })
  }

  switch (view) {
    case 'loading':
      return (
        <InvitationCard
          icon="spinner"
          tone="muted"
          title={t('members.invitation.loadingTitle')}
          text={t('members.invitation.loadingText')}
        />
      )
    case 'invalid':
      return (
        <DeadEndCard
          icon={Alert02Icon}
          tone="danger"
          title={t('members.invitation.invalidTitle')}
          text={t('members.invitation.invalidText')}
          {...home}
        />
      )
    case 'expired':
      return (
        <DeadEndCard
          icon={Clock01Icon}
          tone="warning"
          title={t('members.invitation.expiredTitle')}
          text={t('members.invitation.expiredText')}
          {...home}
        />
      )
    case 'accepted':
      return (
        <InvitationCard
          icon={CheckmarkCircle02Icon}
          tone="success"
          title={t('members.invitation.acceptedTitle')}
          text={t('members.invitation.acceptedText')}
        >
          <Button onClick={goHome}>{t('members.invitation.goToWorkspaces')}</Button>
        </InvitationCard>
      )
    case 'cancelled':
      return (
        <DeadEndCard
          icon={Cancel01Icon}
          tone="muted"
          title={t('members.invitation.cancelledTitle')}
          text={t('members.invitation.cancelledText')}
          {...home}
        />
      )
    case 'success':
      return (
        <InvitationCard
          icon={CheckmarkCircle02Icon}
          tone="success"
          title={<bdi>{t('members.invitation.welcomeTitle', { workspace: workspaceName })}</bdi>}
          text={t('members.invitation.welcomeText')}
        >
          <p className="text-xs text-muted-foreground">{t('members.invitation.redirecting')}</p>
          <Button
            onClick={() =>
              row?.kb_workspaces?.slug
                ? void navigate({ to: '/$workspaceSlug', params: { workspaceSlug: row.kb_workspaces.slug } })
                : goHome()
            }
          >
            {t('members.invitation.goToWorkspace')}
          </Button>
        </InvitationCard>
      )
    case 'error':
      return (
        <FailureCard
          title={t('members.invitation.errorTitle')}
          text={errorText}
          retryLabel={t('members.invitation.tryAgain')}
          onRetry={() => {
            setErrorText('')
            setState('idle')
          }}
          {...home}
        />
      )
    case 'signedOut':
      return (
        <InvitationCard
          icon={Mail01Icon}
          tone="primary"
          title={t('members.invitation.invitedTitle')}
          text={
            <Trans
              i18nKey="members.invitation.signedOutText"
              values={{ workspace: workspaceName }}
              components={{ bold: <span className="font-semibold text-foreground" /> }}
            />
          }
        >
          <InviteSummary
            name={workspaceName}
            logoUrl={row?.kb_workspaces?.logo_url}
            inviter={inviterName}
            size="size-10"
          >
            <Badge variant="outline">{roleText}</Badge>
          </InviteSummary>
          <p className="text-sm text-muted-foreground">{t('members.invitation.signInPrompt')}</p>
          <Link
            to="/"
            search={{ returnTo: `/invite/${token}` }}
            className={buttonVariants({ className: 'w-full' })}
          >
            {t('members.invitation.signIn')}
          </Link>
        </InvitationCard>
      )
    case 'invitation': {
      const accepting = state === 'accepting'
      return (
        <InvitationCard
          icon={accepting ? 'spinner' : Mail01Icon}
          tone="primary"
          title={accepting ? t('members.invitation.joiningTitle') : t('members.invitation.invitedTitle')}
          text={
            accepting ? (
              t('members.invitation.joiningText')
            ) : (
              <bdi>{t('members.invitation.joinText', { workspace: workspaceName })}</bdi>
            )
          }
        >
          <InviteSummary
            name={workspaceName}
            logoUrl={row?.kb_workspaces?.logo_url}
            inviter={inviterName}
            size="size-12"
          />
          <div className="flex w-full items-center justify-between rounded-md border p-3 text-sm">
            <span>{t('members.invitation.yourRole')}</span>
            <Badge variant="secondary">{roleText}</Badge>
          </div>
          <Button className="w-full" disabled={accepting} onClick={acceptInvite}>
            {accepting ? t('members.invitation.joining') : t('members.invitation.accept')}
          </Button>
          <Button variant="ghost" className="w-full" disabled={accepting} onClick={goHome}>
            {t('members.invitation.decline')}
          </Button>
        </InvitationCard>
      )
    }
  }
}

function InviteSummary({
  name,
  logoUrl,
  inviter,
  size,
  children,
}: {
  name: string
  logoUrl: string | null | undefined
  inviter: string
  size: string
  children?: React.ReactNode
}) {
  const { t } = useTranslation()
  return (
    <div className="flex w-full items-center gap-3 rounded-md bg-muted p-3 text-start">
      <WorkspaceMark name={name} logoUrl={logoUrl} className={size} />
      <div className="flex min-w-0 flex-1 flex-col">
        <bdi className="truncate font-medium">{name}</bdi>
        <span className="truncate text-xs text-muted-foreground">
          {t('members.invitation.invitedBy', { name: inviter })}
        </span>
      </div>
      {children}
    </div>
  )
}
