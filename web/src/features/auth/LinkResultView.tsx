import { Alert01Icon, CheckmarkCircle02Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import type { ReactNode } from 'react'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { cn } from '@/lib/utils'
import { useAuthStore } from '@/stores/auth-store'

export function LinkPageFrame({ children }: { children: ReactNode }) {
  // Signed out, the page renders alone, with no frame whose height it could fill.
  const signedIn = useAuthStore((state) => state.user !== null)
  return (
    <div
      data-slot="auth-link-page"
      className={cn(
        'flex items-center justify-center bg-background p-4',
        signedIn ? 'min-h-full flex-1' : 'min-h-svh',
      )}
    >
      <div className="flex w-full max-w-md flex-col items-center gap-4 text-center">{children}</div>
    </div>
  )
}

export function LinkLoadingView({ text }: { text: string }) {
  return (
    <LinkPageFrame>
      <Spinner size="lg" />
      <p className="text-muted-foreground">{text}</p>
    </LinkPageFrame>
  )
}

export function ResultBadge({ tone }: { tone: 'success' | 'error' }) {
  return (
    <div
      data-slot="auth-result-badge"
      className={cn(
        'flex size-16 items-center justify-center rounded-full',
        tone === 'success' ? 'bg-primary/10 text-primary' : 'bg-destructive/10 text-destructive',
      )}
    >
      <HugeiconsIcon icon={tone === 'success' ? CheckmarkCircle02Icon : Alert01Icon} className="size-8" />
    </div>
  )
}

interface ResultProps {
  heading: string
  text: string
  action?: { label: string; onClick: () => void }
}

export function LinkSuccessView({ heading, text }: ResultProps) {
  return (
    <LinkPageFrame>
      <ResultBadge tone="success" />
      <h1 className="text-2xl font-semibold">{heading}</h1>
      <p className="text-muted-foreground">{text}</p>
    </LinkPageFrame>
  )
}

export function LinkErrorView({ heading, text, action }: ResultProps) {
  return (
    <LinkPageFrame>
      <ResultBadge tone="error" />
      <h1 className="text-2xl font-semibold">{heading}</h1>
      <p className="text-muted-foreground">{text}</p>
      {action ? <Button onClick={action.onClick}>{action.label}</Button> : null}
    </LinkPageFrame>
  )
}
