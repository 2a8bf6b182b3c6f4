import {
  Alert02Icon,
  CheckmarkCircle02Icon,
  Clock01Icon,
  Login01Icon,
  UserAdd01Icon,
} from '@hugeicons/core-free-icons'
import { useNavigate, useParams } from '@tanstack/react-router'
import { useEffect, useRef, useState } from 'react'
import { Trans, useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { useWorkspaces } from '@/features/workspaces/workspace-hooks'
import { useAuthStore } from '@/stores/auth-store'
import { DeadEndCard, FailureCard, InvitationCard, WorkspaceMark } from './InvitationCard'
import { refusalText } from './invitation-refusals'
import { joinView, type JoinPageState } from './join-page-state'
import { useCreateJoinRequest, useJoinWorkspace } from './members-mutations'
import { useInviteByCode, useUserJoinRequest } from './members-queries'
import { useRedirectAfterJoin } from './useRedirectAfterJoin'

/** "/join/<code>": joins a workspace through a link, or files a request when the link needs approval. */
export function JoinPage() {
  const { t } = useTranslation()
  const navigate = useNavigate()
  const { inviteCode = '' } = useParams({ strict: false })
  const user = useAuthStore((state) => state.user)
  const authLoading = useAuthStore((state) => state.loading)
  const link = useInviteByCode(inviteCode)
  const workspace = link.data?.kb_workspaces ?? null
  const request = useUserJoinRequest(link.data?.workspace_id)
  const workspaces = useWorkspaces()
  const join = useJoinWorkspace()
  const createRequest = useCreateJoinRequest()
  // The page judges expiry against the time it opened.
  const [now] = useState(Date.now)
  const [state, setState] = useState<JoinPageState>('idle')
  const [errorText, setErrorText] = useState('')
  // A join made on this page lands in the workspace; only one from before is "already a member".
  const joinedHere = useRef(false)

  const goHome = () => void navigate({ to: '/' })
  const goToWorkspace = () =>
    workspace ? void navigate({ to: '/$workspaceSlug', params: { workspaceSlug: workspace.slug } }) : goHome()

  const linkWorkspaceId = link.data?.workspace_id
  const alreadyMember = !!linkWorkspaceId && (workspaces.data ?? []).some((w) => w.id === linkWorkspaceId)
  useEffect(() => {
    if (!alreadyMember || joinedHere.current) return
    toast.info(t('members.join.alreadyMember'))
    void navigate({ to: '/' })
  }, [alreadyMember, navigate, t])

  const joinedSlug = state === 'success' ? (workspace?.slug ?? '') : null
  useRedirectAfterJoin(joinedSlug)

  const view = joinView({
    authLoading,
    signedIn: !!user,
    loading: link.isLoading || request.isLoading,
    failed: link.isError,
    link: link.data,
    request: request.data,
    state,
    now,
  })
  const name = workspace?.name ?? ''
  const bold = { bold: <strong className="text-foreground" /> }
  const home = { homeLabel: t('members.join.goHome'), onHome: goHome }

  const joinNow = () => {
    joinedHere.current = true
    setState('joining')
    join.mutate(inviteCode, {
      onSuccess: () => setState('success'),
      onError: (error) => {
        joinedHere.current = false
        setErrorText(refusalText(error) || t('members.join.joinFailed'))
        setState('error')
      },
    })
  }
  const requestToJoin = () => {
    if (!link.data || !workspace) {
      console.error('handleRequestJoin: workspace data is null - likely an RLS policy issue')
      setErrorText(t('members.join.noWorkspace'))
      setState('error')
      return
    }
    setState('requesting')
    createRequest.mutate(
      { workspaceId: link.data.workspace_id, inviteId: link.data.id },
      {
        onSuccess: () => setState('requested'),
        onError: (error) => {
          setErrorText(
            error.message === 'You have already requested to join this workspace'
              ? t('members.join.alreadyRequested')
              : refusalText(error) || t('members.join.requestFailed'),
          )
          setState('error')
        },
      },
    )
  }

  switch (view) {
    case 'signIn':
      return (
        <InvitationCard
          icon={Login01Icon}
          tone="primary"
          title={t('members.join.signInTitle')}
          text={t('members.join.signInText')}
        >
          <Button variant="outline" onClick={goHome}>
            {t('members.join.signIn')}
          </Button>
        </InvitationCard>
      )
    case 'loading':
      return (
        <InvitationCard
          icon="spinner"
          tone="muted"
          title={t('members.join.loadingTitle')}
          text={t('members.join.loadingText')}
        />
      )
    case 'invalid':
      return (
        <DeadEndCard
          icon={Alert02Icon}
          tone="danger"
          title={t('members.join.invalidTitle')}
          text={t('members.join.invalidText')}
          {...home}
        />
      )
    case 'expired':
      return (
        <DeadEndCard
          icon={Clock01Icon}
          tone="warning"
          title={t('members.join.expiredTitle')}
          text={t('members.join.expiredText')}
          {...home}
        />
      )
    case 'limitReached':
      return (
        <DeadEndCard
          icon={Alert02Icon}
          tone="warning"
          title={t('members.join.limitTitle')}
          text={t('members.join.limitText')}
          {...home}
        />
      )
    case 'denied':
      return (
        <DeadEndCard
          icon={Alert02Icon}
          tone="danger"
          title={t('members.join.deniedTitle')}
          text={
            <>
              <p>{t('members.join.deniedText')}</p>
              {request.data?.denial_reason ? (
                <p dir="auto" className="mt-1">
                  {t('members.join.reason', { reason: request.data.denial_reason })}
                </p>
              ) : null}
            </>
          }
          {...home}
        />
      )
    case 'pending':
      return (
        <DeadEndCard
          icon={Clock01Icon}
          tone="warning"
          title={t('members.join.pendingTitle')}
          text={<Trans i18nKey="members.join.pendingText" values={{ workspace: name }} components={bold} />}
          {...home}
        />
      )
    case 'success':
      return (
        <InvitationCard
          icon={CheckmarkCircle02Icon}
          tone="success"
          title={t('members.join.welcomeTitle')}
          text={<Trans i18nKey="members.join.welcomeText" values={{ workspace: name }} components={bold} />}
        >
          <p className="text-xs text-muted-foreground">{t('members.join.redirecting')}</p>
          <Button onClick={goToWorkspace}>{t('members.join.goToWorkspace')}</Button>
        </InvitationCard>
      )
    case 'error':
      return (
        <FailureCard
          title={t('members.join.errorTitle')}
          text={errorText}
          retryLabel={t('members.join.tryAgain')}
          onRetry={() => {
            setErrorText('')
            setState('idle')
          }}
          {...home}
        />
      )
    case 'invitation': {
      const invite = link.data
      const busy = state === 'joining' || state === 'requesting'
      return (
        <InvitationCard
          icon={UserAdd01Icon}
          tone="primary"
          title={<bdi>{t('members.join.joinTitle', { workspace: name })}</bdi>}
        >
          <WorkspaceMark name={workspace?.name} logoUrl={workspace?.logo_url} className="size-16" />
          {workspace?.description ? (
            <p dir="auto" className="text-sm text-muted-foreground">
              {workspace.description}
            </p>
          ) : null}
          <p className="text-sm">
            <Trans
              i18nKey="members.join.invitedAs"
              values={{ role: t(`workspace.${invite?.role ?? 'member'}`) }}
              components={bold}
            />
          </p>
          {invite?.requires_approval ? (
            <p className="rounded-md border bg-muted/50 p-3 text-sm text-muted-foreground">
              {t('members.join.approvalNote')}
            </p>
          ) : null}
          <div className="flex gap-2">
            <Button variant="outline" disabled={busy} onClick={goHome}>
              {t('members.join.cancel')}
            </Button>
            {invite?.requires_approval ? (
              <Button disabled={busy} onClick={requestToJoin}>
                {state === 'requesting' ? <Spinner size="sm" light /> : null}
                {t('members.join.requestToJoin')}
              </Button>
            ) : (
              <Button disabled={busy} onClick={joinNow}>
                {state === 'joining' ? <Spinner size="sm" light /> : null}
                {t('members.join.joinWorkspace')}
              </Button>
            )}
          </div>
        </InvitationCard>
      )
    }
  }
}
