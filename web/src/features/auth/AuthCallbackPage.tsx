import { useLocation, useNavigate, useSearch } from '@tanstack/react-router'
import { useCallback } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { backendAuth } from '@/lib/backend-auth'
import { isDesktopShell } from '@/lib/desktop-shell'
import { presentValue, type LinkAddress } from './link-address'
import { useLinkRunStore } from './link-run-store'
import { LinkErrorView, LinkLoadingView, LinkSuccessView } from './LinkResultView'
import { consumePendingSignIn } from './pending-sign-in'
import { useAuthLinkRun } from './useAuthLinkRun'

const PAGE = '/auth/callback'
const CALLBACK_FIELDS = ['code', 'error', 'error_description', 'access_token', 'refresh_token'] as const

function fieldsOf(search: Record<string, unknown>): URLSearchParams {
  const query = new URLSearchParams()
  for (const name of CALLBACK_FIELDS) {
    const value = presentValue(search[name])
    if (value !== null) query.set(name, value)
  }
  return query
}

/** Completes a provider sign-in (Google) that came back to the application. */
export function AuthCallbackPage() {
  const { t } = useTranslation()
  const navigate = useNavigate()
  const search = useSearch({ strict: false }) as Record<string, unknown>
  const location = useLocation()

  const process = useCallback(
    async ({ query, fragment }: LinkAddress, id: number) => {
      const runs = useLinkRunStore.getState()
      const fail = (text: string) => runs.advance(PAGE, id, 'error', text)
      // Tokens travel in the fragment on the web; only the desktop deep link moves them into the query.
      const queryTokens = isDesktopShell()
      // The marker is good for one return from the provider, whatever that return brings: a
      // cancelled or failed sign-in must not leave it for a later, foreign callback.
      const startedHere = consumePendingSignIn()
      try {
        const error = presentValue(query.get('error'), true)
        if (error) {
          const description = presentValue(query.get('error_description'))
          console.error('OAuth error:', error, description)
          toast.error(t('auth.signInFailed'), { description: description ?? error })
          return fail(description ?? error)
        }

        const accessToken =
          presentValue(fragment.get('access_token')) ??
          (queryTokens ? presentValue(query.get('access_token')) : null)
        const fragmentError = presentValue(fragment.get('error'))
        if (fragmentError) {
          const description = presentValue(fragment.get('error_description')) ?? fragmentError
          console.error('OAuth error (hash):', fragmentError)
          toast.error(t('auth.signInFailed'), { description })
          return fail(description)
        }

        if (accessToken) {
          if (!startedHere) {
            console.error('Sign-in callback not started in this window')
            toast.error(t('auth.invalidCallback'), { description: t('auth.invalidOrExpiredLink') })
            return fail(t('auth.invalidOrExpiredLink'))
          }
          const refreshToken =
            presentValue(fragment.get('refresh_token')) ??
            (queryTokens ? presentValue(query.get('refresh_token')) : null)
          if (!refreshToken) {
            console.error('No refresh token in hash fragment')
            toast.error(t('auth.failedToCompleteSignIn'), { description: t('auth.invalidOrExpiredLink') })
            return fail(t('auth.invalidOrExpiredLink'))
          }
          const { data, error: sessionError } = await backendAuth.setSession({
            access_token: accessToken,
            refresh_token: refreshToken,
          })
          if (sessionError) {
            console.error('Session error (implicit flow):', sessionError)
            toast.error(t('auth.failedToCompleteSignIn'), { description: sessionError.message })
            return fail(sessionError.message)
          }
          if (data.session?.user) return runs.advance(PAGE, id, 'success')
          console.error('setSession succeeded but no user in session')
          return fail(t('auth.sessionCouldNotBeEstablished'))
        }

        const code = presentValue(query.get('code'), true)
        if (code) {
          const { error: exchangeError } = await backendAuth.exchangeCodeForSession(code)
          if (exchangeError) {
            console.error('Session exchange error (PKCE):', exchangeError)
            toast.error(t('auth.failedToCompleteSignIn'), { description: exchangeError.message })
            return fail(exchangeError.message)
          }
          return runs.awaitSession(PAGE, id)
        }

        console.error('No authorization code or access token found in callback URL')
        toast.error(t('auth.invalidCallback'), { description: t('auth.invalidOrExpiredLink') })
        return fail(t('auth.invalidOrExpiredLink'))
      } catch (thrown) {
        console.error('OAuth callback error:', thrown)
        toast.error(t('auth.signInFailed'), {
          description: thrown instanceof Error ? thrown.message : t('auth.confirmationFailed'),
        })
        return fail(t('auth.confirmationFailed'))
      }
    },
    [t],
  )

  const onSessionTimeout = useCallback(
    (id: number) => {
      console.error('Session timeout (PKCE flow)')
      toast.error(t('auth.sessionTimeout'), { description: t('auth.pleaseRetrySignIn') })
      useLinkRunStore.getState().advance(PAGE, id, 'error', t('auth.sessionCouldNotBeEstablished'))
    },
    [t],
  )

  const run = useAuthLinkRun(PAGE, {
    liveAddress: () => {
      const query = fieldsOf(search)
      const fragment = new URLSearchParams(location.hash.replace(/^#/, ''))
      return [...query.keys()].length || [...fragment.keys()].length ? { query, fragment } : null
    },
    stripLiveAddress: () => void navigate({ to: PAGE, search: {}, hash: '', replace: true }),
    process,
    onSessionTimeout,
  })

  if (!run || run.phase === 'loading') return <LinkLoadingView text={t('auth.signingIn')} />
  if (run.phase === 'success') {
    return <LinkSuccessView heading={t('auth.signInSuccess')} text={t('auth.redirectingToApp')} />
  }
  return (
    <LinkErrorView
      heading={t('auth.signInFailed')}
      text={run.errorText ?? ''}
      action={{
        label: t('auth.backToLogin'),
        onClick: () => {
          useLinkRunStore.getState().release(PAGE)
          void navigate({ to: '/' })
        },
      }}
    />
  )
}
