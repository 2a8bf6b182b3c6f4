import { ArrowLeft01Icon, Mail01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useCallback, useState, type FormEvent } from 'react'
import { useTexts } from '@/lib/texts'
import { Button } from '@/components/ui/button'
import { useAuthStore } from '@/stores/auth-store'
import { AuthErrorBox } from './AuthErrorBox'
import { BusySubmitButton } from './BusySubmitButton'
import { AuthField } from './AuthField'
import { EmailSentView } from './EmailSentView'
import { GoogleMark } from './GoogleMark'
import { clearPendingSignIn, markSignInPending } from './pending-sign-in'
import { useStaticSignInTakeOver } from './useStaticSignInTakeOver'

type LoginView = 'login' | 'magicLink' | 'forgotPassword' | 'emailSent'
type LinkKind = 'magicLink' | 'resetPassword'

interface LinkRequest {
  heading: string
  text: string
  inputId: string
  button: string
  busy: boolean
  send: (email: string) => Promise<void>
  logText: string
  kind: LinkKind
  setBusy: (busy: boolean) => void
}

export function LoginForm({ onSwitchMode }: { onSwitchMode: () => void }) {
  const t = useTexts()
  const { loading, error, signIn, signInWithGoogle, signInWithMagicLink, resetPassword, clearError } =
    useAuthStore()
  const [email, setEmail] = useState('')
  const [password, setPassword] = useState('')
  const [view, setView] = useState<LoginView>('login')
  const [linkKind, setLinkKind] = useState<LinkKind>('magicLink')
  const [sendingLink, setSendingLink] = useState(false)
  const [sendingReset, setSendingReset] = useState(false)
  const restoreTyped = useCallback((values: Record<string, string>) => {
    setEmail(values.email ?? '')
    setPassword(values.password ?? '')
  }, [])
  const formRef = useStaticSignInTakeOver(restoreTyped)

  const show = (next: LoginView) => {
    clearError()
    setView(next)
  }

  const submitPassword = async (event: FormEvent) => {
    event.preventDefault()
    clearError()
    if (!email || !password) return
    try {
      await signIn(email, password)
    } catch {
      // The store holds the message the form shows.
    }
  }

  const continueWithGoogle = async () => {
    markSignInPending()
    await signInWithGoogle()
    if (useAuthStore.getState().error) clearPendingSignIn()
  }

  if (view === 'emailSent') {
    return (
      <EmailSentView
        text={t(linkKind === 'magicLink' ? 'auth.signInLinkSent' : 'auth.resetLinkSent')}
        email={email}
        onBack={() => show('login')}
      />
    )
  }

  if (view === 'magicLink' || view === 'forgotPassword') {
    const request: LinkRequest =
      view === 'magicLink'
        ? {
            heading: t('auth.signInWithoutPassword'),
            text: t('auth.enterEmailForSignInLink'),
            inputId: 'passwordless-email',
            button: t('auth.sendSignInLink'),
            busy: sendingLink,
            setBusy: setSendingLink,
            send: signInWithMagicLink,
            logText: 'Magic link request error:',
            kind: 'magicLink',
          }
        : {
            heading: t('auth.resetPassword'),
            text: t('auth.enterEmailForReset'),
            inputId: 'reset-email',
            button: t('auth.sendResetLink'),
            busy: sendingReset,
            setBusy: setSendingReset,
            send: resetPassword,
            logText: 'Reset password request error:',
            kind: 'resetPassword',
          }
    const submitLink = async (event: FormEvent) => {
      event.preventDefault()
      clearError()
      if (!email) return
      request.setBusy(true)
      try {
        await request.send(email)
      } catch (failure) {
        console.error(request.logText, failure)
      }
      request.setBusy(false)
      setLinkKind(request.kind)
      setView('emailSent')
    }
    return (
      <form data-slot="auth-link-request" onSubmit={submitLink} className="flex flex-col gap-4">
        <div className="flex flex-col gap-1">
          <h2 className="text-xl font-semibold">{request.heading}</h2>
          <p className="text-sm text-muted-foreground">{request.text}</p>
        </div>
        <AuthErrorBox message={error} />
        <AuthField
          id={request.inputId}
          label={t('auth.email')}
          type="email"
          autoComplete="email"
          placeholder={t('auth.emailPlaceholder')}
          required
          value={email}
          onChange={(event) => setEmail(event.target.value)}
          disabled={request.busy}
        />
        <BusySubmitButton busy={request.busy} busyLabel={t('common.loading')}>
          <HugeiconsIcon icon={Mail01Icon} />
          {request.button}
        </BusySubmitButton>
        <Button
          type="button"
          variant="ghost"
          className="w-full"
          onClick={() => show('login')}
          disabled={request.busy}
        >
          <HugeiconsIcon icon={ArrowLeft01Icon} className="rtl:rotate-180" />
          {t('common.back')}
        </Button>
      </form>
    )
  }

  return (
    <form ref={formRef} data-slot="login-form" onSubmit={submitPassword} className="flex flex-col gap-4">
      <Button
        type="button"
        variant="outline"
        className="w-full"
        onClick={continueWithGoogle}
        disabled={loading}
      >
        <GoogleMark />
        {t('auth.continueWithGoogle')}
      </Button>
      <Button
        type="button"
        variant="outline"
        className="w-full"
        onClick={() => show('magicLink')}
        disabled={loading}
      >
        <HugeiconsIcon icon={Mail01Icon} />
        {t('auth.signInWithoutPassword')}
      </Button>
      <div className="relative flex items-center py-1" data-slot="auth-divider">
        <span className="h-px flex-1 bg-border" />
        <span className="px-2 text-xs uppercase text-muted-foreground">{t('auth.orContinueWith')}</span>
        <span className="h-px flex-1 bg-border" />
      </div>
      <AuthErrorBox message={error} />
      <AuthField
        id="email"
        label={t('auth.email')}
        type="email"
        autoComplete="email"
        placeholder={t('auth.emailPlaceholder')}
        required
        value={email}
        onChange={(event) => setEmail(event.target.value)}
        disabled={loading}
      />
      <AuthField
        id="password"
        label={t('auth.password')}
        labelEnd={
          <Button
            type="button"
            variant="link"
            size="sm"
            className="h-auto p-0"
            onClick={() => show('forgotPassword')}
            disabled={loading}
          >
            {t('auth.forgotPassword')}
          </Button>
        }
        type="password"
        autoComplete="current-password"
        placeholder={t('auth.passwordPlaceholder')}
        required
        value={password}
        onChange={(event) => setPassword(event.target.value)}
        disabled={loading}
      />
      <BusySubmitButton busy={loading} busyLabel={t('auth.signingIn')}>
        {t('auth.signIn')}
      </BusySubmitButton>
      <p className="text-center text-sm text-muted-foreground">
        {t('auth.noAccount')}{' '}
        <Button type="button" variant="link" className="h-auto p-0" onClick={onSwitchMode} disabled={loading}>
          {t('auth.signUp')}
        </Button>
      </p>
    </form>
  )
}
