import { useState, type FormEvent } from 'react'
import { useTexts } from '@/lib/texts'
import { Button } from '@/components/ui/button'
import { useAuthStore } from '@/stores/auth-store'
import { AuthErrorBox } from './AuthErrorBox'
import { BusySubmitButton } from './BusySubmitButton'
import { AuthField } from './AuthField'
import { EmailSentView } from './EmailSentView'
import { PASSWORD_MIN_LENGTH, signUpCheck } from './password-checks'

export function SignUpForm({ onSwitchMode }: { onSwitchMode: () => void }) {
  const t = useTexts()
  const { loading, error, signUp, clearError } = useAuthStore()
  const [email, setEmail] = useState('')
  const [password, setPassword] = useState('')
  const [confirmation, setConfirmation] = useState('')
  const [localError, setLocalError] = useState<string | null>(null)
  const [sentTo, setSentTo] = useState<string | null>(null)

  const submit = async (event: FormEvent) => {
    event.preventDefault()
    clearError()
    setLocalError(null)
    const problem = signUpCheck(email, password, confirmation)
    if (problem) {
      setLocalError(t(problem))
      return
    }
    try {
      await signUp(email, password)
      setSentTo(email)
    } catch {
      // The store holds the message the form shows.
    }
  }

  if (sentTo !== null) {
    return (
      <EmailSentView
        text={t('auth.signUpEmailSent')}
        email={sentTo}
        onBack={() => {
          clearError()
          setSentTo(null)
        }}
      />
    )
  }

  const passwordInput = {
    type: 'password',
    autoComplete: 'new-password',
    placeholder: t('auth.passwordPlaceholder'),
    required: true,
    minLength: PASSWORD_MIN_LENGTH,
    disabled: loading,
  } as const

  // The browser's own checks (the length rule) stop the submission before it starts: what the
  // last submission found no longer holds, so it must not stay beside the browser's message.
  const browserRefused = () => {
    clearError()
    setLocalError(null)
  }

  return (
    <form
      data-slot="signup-form"
      onSubmit={submit}
      onInvalid={browserRefused}
      className="flex flex-col gap-4"
    >
      <div className="flex flex-col gap-1">
        <h2 className="text-xl font-semibold">{t('auth.createAccount')}</h2>
        <p className="text-sm text-muted-foreground">{t('auth.signUpDescription')}</p>
      </div>
      <AuthErrorBox message={localError ?? error} />
      <AuthField
        id="signup-email"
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
        id="signup-password"
        label={t('auth.password')}
        {...passwordInput}
        value={password}
        onChange={(event) => setPassword(event.target.value)}
      />
      <AuthField
        id="confirm-password"
        label={t('auth.confirmPassword')}
        {...passwordInput}
        value={confirmation}
        onChange={(event) => setConfirmation(event.target.value)}
      />
      <BusySubmitButton busy={loading} busyLabel={t('auth.creatingAccount')}>
        {t('auth.signUp')}
      </BusySubmitButton>
      <p className="text-center text-sm text-muted-foreground">
        {t('auth.haveAccount')}{' '}
        <Button type="button" variant="link" className="h-auto p-0" onClick={onSwitchMode} disabled={loading}>
          {t('auth.signIn')}
        </Button>
      </p>
    </form>
  )
}
