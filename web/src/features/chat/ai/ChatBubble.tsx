import { AiMagicIcon, UserIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import type { ReactNode } from 'react'
import { cn } from '@/lib/utils'

interface Props {
  from: 'user' | 'assistant' | 'error'
  label: string
  children: ReactNode
}

/** One turn of an AI chat: a round icon, who speaks, and what was said. */
export function ChatBubble({ from, label, children }: Props) {
  return (
    <div
      data-slot="ai-message"
      data-from={from}
      className={cn('flex gap-3', from === 'user' ? 'ms-8 flex-row-reverse' : 'me-8')}
    >
      <div
        className={cn(
          'flex size-8 shrink-0 items-center justify-center rounded-full',
          from === 'user'
            ? 'bg-primary text-primary-foreground'
            : from === 'error'
              ? 'bg-destructive text-white'
              : 'bg-muted',
        )}
      >
        <HugeiconsIcon icon={from === 'user' ? UserIcon : AiMagicIcon} className="size-4" />
      </div>
      <div
        className={cn(
          'min-w-0 flex-1 rounded-lg px-3 py-2',
          from === 'user'
            ? 'bg-primary/10'
            : from === 'error'
              ? 'bg-destructive/10 text-destructive'
              : 'bg-muted',
        )}
      >
        <div className="mb-1 text-xs font-medium opacity-70">{label}</div>
        {children}
      </div>
    </div>
  )
}
