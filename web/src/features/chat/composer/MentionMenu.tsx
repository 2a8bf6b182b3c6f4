import { useEffect, useRef } from 'react'
import { useTranslation } from 'react-i18next'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import { getInitials } from '@/lib/initials'
import { cn } from '@/lib/utils'
import type { MentionCandidate } from '@/features/chat/api/chat-types'
import { CHANNEL_MENTION } from './mentions'

export const MENTION_ROWS = 10

interface MentionMenuProps {
  /** The rows shown: at most the first ten candidates. */
  shown: MentionCandidate[]
  total: number
  filter: string
  selected: number
  position: { top: number; left: number }
  onHover(index: number): void
  onChoose(candidate: MentionCandidate): void
  onClose(): void
}

export function MentionMenu({
  shown,
  total,
  filter,
  selected,
  position,
  onHover,
  onChoose,
  onClose,
}: MentionMenuProps) {
  const { t } = useTranslation()
  const box = useRef<HTMLDivElement>(null)
  useEffect(() => {
    box.current?.querySelector('[data-selected="true"]')?.scrollIntoView({ block: 'nearest' })
  }, [selected])
  useEffect(() => {
    const away = (event: MouseEvent) => {
      if (!box.current?.contains(event.target as Node)) onClose()
    }
    document.addEventListener('mousedown', away)
    return () => document.removeEventListener('mousedown', away)
  }, [onClose])
  return (
    <div
      ref={box}
      data-slot="mention-menu"
      role="listbox"
      className="absolute z-50 w-64 overflow-hidden rounded-md border bg-popover text-popover-foreground shadow-md"
      style={position}
    >
      <div className="border-b px-3 py-2 text-xs text-muted-foreground">
        @{filter || t('messages.mentionMenu.search', 'Search members...')}
      </div>
      <div className="max-h-56 overflow-y-auto p-1">
        <div className="px-2 py-1 text-xs font-medium text-muted-foreground">
          {t('messages.mentionMenu.members', 'Members')}
        </div>
        {shown.length === 0 ? (
          <div className="px-2 py-3 text-sm text-muted-foreground">
            {filter
              ? t('messages.mentionMenu.noneFor', 'No members found for "{{filter}}"', { filter })
              : t('messages.mentionMenu.none', 'No members found')}
          </div>
        ) : (
          shown.map((candidate, i) => {
            const name =
              candidate.full_name || candidate.username || t('messages.mentionMenu.unknown', 'Unknown')
            return (
              <button
                key={candidate.id}
                type="button"
                role="option"
                aria-selected={i === selected}
                data-selected={i === selected}
                className={cn(
                  'flex w-full items-center gap-2 rounded-sm px-2 py-1.5 text-start text-sm',
                  i === selected && 'bg-accent text-accent-foreground',
                )}
                onMouseEnter={() => onHover(i)}
                onMouseDown={(event) => {
                  event.preventDefault()
                  onChoose(candidate)
                }}
              >
                {candidate.id === CHANNEL_MENTION.id ? (
                  <>
                    <span className="flex size-6 items-center justify-center rounded-full bg-muted text-xs">
                      @
                    </span>
                    <span className="flex flex-col">
                      <span>@channel</span>
                      <span className="text-xs text-muted-foreground">
                        {t('messages.mentionMenu.notifyAll', 'Notify all members')}
                      </span>
                    </span>
                  </>
                ) : (
                  <>
                    <UserAvatar
                      userId={candidate.id}
                      src={candidate.avatar_url}
                      fallback={getInitials(name)}
                      size="sm"
                      showPresence={false}
                    />
                    <span className="flex min-w-0 flex-col">
                      <span dir="auto" className="truncate">
                        {name}
                      </span>
                      {candidate.full_name && candidate.username ? (
                        <span className="truncate text-xs text-muted-foreground">@{candidate.username}</span>
                      ) : null}
                    </span>
                  </>
                )}
              </button>
            )
          })
        )}
        {total > MENTION_ROWS ? (
          <div className="px-2 py-1 text-xs text-muted-foreground">
            {t('messages.mentionMenu.more', { count: total - MENTION_ROWS })}
          </div>
        ) : null}
      </div>
      <div className="flex gap-3 border-t px-3 py-1.5 text-xs text-muted-foreground">
        <span>
          <kbd>↑↓</kbd> {t('messages.mentionMenu.navigate', 'to navigate')}
        </span>
        <span>
          <kbd>↵</kbd> {t('messages.mentionMenu.select', 'to select')}
        </span>
      </div>
    </div>
  )
}
