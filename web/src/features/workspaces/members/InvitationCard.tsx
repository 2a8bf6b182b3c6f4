import { Alert02Icon } from '@hugeicons/core-free-icons'
import type { IconSvgElement } from '@hugeicons/react'
import { HugeiconsIcon } from '@hugeicons/react'
import type { ReactNode } from 'react'
import { Avatar, AvatarFallback, AvatarImage } from '@/components/ui/avatar'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { cn } from '@/lib/utils'

export type CardTone = 'primary' | 'success' | 'warning' | 'danger' | 'muted'

const TONES: Record<CardTone, string> = {
  primary: 'bg-primary/10 text-primary',
  success: 'bg-green-500/10 text-green-600 dark:text-green-400',
  warning: 'bg-amber-500/10 text-amber-600 dark:text-amber-400',
  danger: 'bg-destructive/10 text-destructive',
  muted: 'bg-muted text-muted-foreground',
}

interface InvitationCardProps {
  icon: IconSvgElement | 'spinner'
  tone: CardTone
  title: ReactNode
  text?: ReactNode
  children?: ReactNode
}

/** The centred card of the join and invitation pages: an icon in a coloured circle, a title, a text. */
export function InvitationCard({ icon, tone, title, text, children }: InvitationCardProps) {
  return (
    <div className="flex min-h-[60vh] flex-1 items-center justify-center p-6">
      <div
        data-slot="invitation-card"
        className="flex w-full max-w-md flex-col items-center gap-4 rounded-xl border bg-card p-8 text-center shadow-sm"
      >
        <span className={cn('flex size-14 items-center justify-center rounded-full', TONES[tone])}>
          {icon === 'spinner' ? <Spinner /> : <HugeiconsIcon icon={icon} className="size-7" />}
        </span>
        <h1 dir="auto" className="text-xl font-semibold">
          {title}
        </h1>
        {text ? <div className="text-sm text-muted-foreground">{text}</div> : null}
        {children}
      </div>
    </div>
  )
}

interface WayHome {
  homeLabel: string
  onHome: () => void
}

/** A card whose only way on is back home: a link or invitation that cannot be used. */
export function DeadEndCard({ homeLabel, onHome, ...card }: Omit<InvitationCardProps, 'children'> & WayHome) {
  return (
    <InvitationCard {...card}>
      <Button variant="outline" onClick={onHome}>
        {homeLabel}
      </Button>
    </InvitationCard>
  )
}

/** A failed join or acceptance: the reason, the way home and another try. */
export function FailureCard({
  title,
  text,
  homeLabel,
  onHome,
  retryLabel,
  onRetry,
}: WayHome & { title: string; text: string; retryLabel: string; onRetry: () => void }) {
  return (
    <InvitationCard icon={Alert02Icon} tone="danger" title={title} text={text}>
      <div className="flex gap-2">
        <Button variant="outline" onClick={onHome}>
          {homeLabel}
        </Button>
        <Button onClick={onRetry}>{retryLabel}</Button>
      </div>
    </InvitationCard>
  )
}

/** A workspace's logo, else the first letter of its name, else "W". */
export function WorkspaceMark({
  name,
  logoUrl,
  className,
}: {
  name: string | null | undefined
  logoUrl: string | null | undefined
  className?: string
}) {
  return (
    <Avatar className={cn('rounded-lg', className)}>
      {logoUrl ? <AvatarImage src={logoUrl} alt="" /> : null}
      <AvatarFallback className="rounded-lg bg-primary text-lg font-semibold text-primary-foreground">
        {(name?.trim()[0] ?? 'W').toUpperCase()}
      </AvatarFallback>
    </Avatar>
  )
}
