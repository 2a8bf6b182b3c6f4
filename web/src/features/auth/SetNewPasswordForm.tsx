import { useEffect, useState, type FormEvent } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { useAuthStore } from '@/stores/auth-store'
import { AuthErrorBox } from './AuthErrorBox'
import { AuthField } from './AuthField'
import { BusySubmitButton } from './BusySubmitButton'
import { ResultBadge } from './LinkResultView'
import { PASSWORD_MIN_LENGTH, signUpCheck } from './password-checks'

const DONE_REDIRECT_MS = 2000

export function SetNewPasswordForm({ onComplete }: { onComplete: () => void }) {
  const { t } = useTranslation()
  const updatePassword = useAuthStore((state) => state.updatePassword)
  const loading = useAuthStore((state) => state.loading)
  const error = useAuthStore((state) => state.error)
  const clearError = useAuthStore((state) => state.clearError)
  const [password, setPassword] = useState('')
  const [confirmation, setConfirmation] = useState('')
  const [done, setDone] = useState(false)

  useEffect(() => {
    if (!done) return
    const timer = setTimeout(onComplete, DONE_REDIRECT_MS)
    return () => clearTimeout(timer)
  }, [done, onComplete])

  const submit = async (event: FormEvent) => {
    event.preventDefault()
    clearError()
    const problem = signUpCheck(password, password, confirmation)
    if (problem) {
      toast.error(t(problem))
      return
    }
    try {
      await updatePassword(password)
      setDone(true)
      toast.success(t('auth.passwordResetSuccess'))
    } catch {
      toast.error(t('auth.passwordResetFailed'))
    }
  }

  const passwordInput = {
    type: 'password',
    autoComplete: 'new-password',
    placeholder: t('auth.passwordPlaceholder'),
    required: true,
    minLength: PASSWORD_MIN_LENGTH,
    disabled: loading,
  } as const

  if (done) {
    return (
      <div className="flex flex-col items-center gap-4 text-center">
        <ResultBadge tone="success" />
        <h1 className="text-2xl font-semibold">{t('auth.passwordResetSuccess')}</h1>
        <p className="text-muted-foreground">{t('auth.redirectingToApp')}</p>
      </div>
    )
  }

  return (
    <form
      data-slot="set-new-password-form"
      onSubmit={submit}
      noValidate={false}
      className="flex flex-col gap-4 rounded-lg border bg-card p-6 text-card-foreground shadow-lg"
    >
      <div className="flex flex-col gap-1">
        <h1 className="text-2xl font-semibold">{t('auth.resetPassword')}</h1>
        <p className="text-sm text-muted-foreground">{t('auth.enterNewPassword')}</p>
      </div>
      <AuthErrorBox message={error} />
      <AuthField
        id="new-password"
        label={t('auth.newPassword')}
        {...passwordInput}
        value={password}
        onChange={(event) => setPassword(event.target.value)}
      />
      <AuthField
        id="confirm-new-password"
        label={t('auth.confirmNewPassword')}
        {...passwordInput}
        value={confirmation}
        onChange={(event) => setConfirmation(event.target.value)}
      />
      <BusySubmitButton busy={loading} busyLabel={t('common.loading')}>
        {t('auth.resetPassword')}
      </BusySubmitButton>
    </form>
  )
}
