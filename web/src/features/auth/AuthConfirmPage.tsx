import type { EmailOtpType } from '@supabase/supabase-js'
import { useLocation, useNavigate } from '@tanstack/react-router'
import { useCallback } from 'react'
import { useTranslation } from 'react-i18next'
import { backendAuth } from '@/lib/backend-auth'
import { isDesktopShell } from '@/lib/desktop-shell'
import { presentValue, type LinkAddress } from './link-address'
import { useLinkRunStore } from './link-run-store'
import { LinkErrorView, LinkLoadingView, LinkSuccessView } from './LinkResultView'
import { SetNewPasswordForm } from './SetNewPasswordForm'
import { useAuthLinkRun } from './useAuthLinkRun'

const PAGE = '/auth/confirm'

/** Completes the links sent by e-mail: sign-in link, password reset and account confirmation. */
export function AuthConfirmPage() {
  const { t } = useTranslation()
  const navigate = useNavigate()
  const location = useLocation()

  const process = useCallback(
    async ({ query, fragment }: LinkAddress, id: number) => {
      const runs = useLinkRunStore.getState()
      const settle = (type: string | null, hasUser: boolean) => {
        if (type === 'recovery') return runs.advance(PAGE, id, 'recovery')
        if (hasUser) return runs.advance(PAGE, id, 'success')
        return runs.awaitSession(PAGE, id)
      }
      // The desktop deep link carries a fragment's tokens in the query; on the web only the fragment counts.
      const tokens = isDesktopShell() && !fragment.has('access_token') ? query : fragment
      try {
        const tokenHash = presentValue(query.get('token_hash'))
        const type = presentValue(query.get('type'))
        if (tokenHash && type) {
          const { data, error } = await backendAuth.verifyOtp({
            token_hash: tokenHash,
            type: type as EmailOtpType,
          })
          if (error) {
            console.error('OTP verification error:', error)
            return runs.advance(PAGE, id, 'error', error.message)
          }
          return settle(type, Boolean(data.session?.user))
        }

        const accessToken = presentValue(tokens.get('access_token'))
        const refreshToken = presentValue(tokens.get('refresh_token'))
        if (accessToken && refreshToken) {
          const { data, error } = await backendAuth.setSession({
            access_token: accessToken,
            refresh_token: refreshToken,
          })
          if (error) {
            console.error('Session error:', error)
            return runs.advance(PAGE, id, 'error', error.message)
          }
          return settle(presentValue(tokens.get('type')), Boolean(data.session?.user))
        }

        return runs.advance(PAGE, id, 'error', t('auth.invalidOrExpiredLink'))
      } catch (thrown) {
        console.error('Auth confirmation error:', thrown)
        return runs.advance(PAGE, id, 'error', t('auth.confirmationFailed'))
      }
    },
    [t],
  )

  const onSessionTimeout = useCallback(
    (id: number) => {
      console.error('Session timeout (confirmation)')
      useLinkRunStore.getState().advance(PAGE, id, 'error', t('auth.sessionCouldNotBeEstablished'))
    },
    [t],
  )

  const leave = useCallback(() => {
    useLinkRunStore.getState().release(PAGE)
    void navigate({ to: '/' })
  }, [navigate])

  const run = useAuthLinkRun(PAGE, {
    liveAddress: () => {
      const query = new URLSearchParams(location.searchStr)
      const fragment = new URLSearchParams(location.hash.replace(/^#/, ''))
      return [...query.keys()].length || [...fragment.keys()].length ? { query, fragment } : null
    },
    stripLiveAddress: () => void navigate({ to: PAGE, hash: '', replace: true }),
    process,
    onSessionTimeout,
  })

  if (!run || run.phase === 'loading') return <LinkLoadingView text={t('auth.verifyingEmail')} />
  if (run.phase === 'recovery') {
    return (
      <div
        data-slot="auth-link-page"
        className="flex min-h-full flex-1 items-center justify-center bg-background p-4"
      >
        <div className="w-full max-w-md">
          <SetNewPasswordForm onComplete={leave} />
        </div>
      </div>
    )
  }
  if (run.phase === 'success') {
    return <LinkSuccessView heading={t('auth.emailConfirmed')} text={t('auth.redirectingToApp')} />
  }
  return (
    <LinkErrorView
      heading={t('auth.confirmationFailed')}
      text={run.errorText ?? ''}
      action={{ label: t('auth.backToLogin'), onClick: leave }}
    />
  )
}
