import { useState } from 'react'
import { useIsDesktopMac } from '@/lib/use-is-desktop-mac'
import { cn } from '@/lib/utils'
import { useAuthStore } from '@/stores/auth-store'
import { LoginForm } from './LoginForm'
import { SignUpForm } from './SignUpForm'

type AuthMode = 'login' | 'signup'

/** What a signed-out person sees on every page outside the sign-in link pages. */
export function AuthScreen() {
  const clearError = useAuthStore((state) => state.clearError)
  const [mode, setMode] = useState<AuthMode>('login')
  const desktopMac = useIsDesktopMac()

  const switchTo = (next: AuthMode) => {
    clearError()
    setMode(next)
  }

  return (
    <div
      data-slot="auth-screen"
      data-drag-region={desktopMac ? '' : undefined}
      className={cn('flex min-h-screen items-center justify-center bg-background p-4', desktopMac && 'pt-16')}
    >
      <div className="flex w-full max-w-md flex-col">
        <div className="flex items-center justify-center gap-3">
          <img src="/logo.svg" alt="Tarmelo" className="size-12" />
          <h1 className="text-3xl font-bold">Tarmelo</h1>
        </div>
        <div className="mt-8 rounded-lg border bg-card p-6 text-card-foreground shadow-lg">
          {mode === 'login' ? (
            <LoginForm onSwitchMode={() => switchTo('signup')} />
          ) : (
            <SignUpForm onSwitchMode={() => switchTo('login')} />
          )}
        </div>
      </div>
    </div>
  )
}
