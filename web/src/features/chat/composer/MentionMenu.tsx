import { useTranslation } from 'react-i18next'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import { getInitials } from '@/lib/initials'
import type { MentionCandidate } from '@/features/chat/api/chat-types'
import { ComposerMenu } from './ComposerMenu'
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

export function MentionMenu({ shown, total, filter, ...menu }: MentionMenuProps) {
  const { t } = useTranslation()
  return (
    <ComposerMenu
      {...menu}
      slot="mention-menu"
      className="w-64"
      header={<>@{filter || t('messages.mentionMenu.search')}</>}
      heading={t('messages.mentionMenu.members')}
      rows={shown}
      rowKey={(candidate) => candidate.id}
      renderRow={(candidate) => <MentionRow candidate={candidate} />}
      empty={filter ? t('messages.mentionMenu.noneFor', { filter }) : t('messages.mentionMenu.none')}
      below={
        total > MENTION_ROWS ? (
          <div className="px-2 py-1 text-xs text-muted-foreground">
            {t('messages.mentionMenu.more', { count: total - MENTION_ROWS })}
          </div>
        ) : null
      }
      footer={
        <span className="flex gap-3">
          <span>
            <kbd>↑↓</kbd> {t('messages.mentionMenu.navigate')}
          </span>
          <span>
            <kbd>↵</kbd> {t('messages.mentionMenu.select')}
          </span>
        </span>
      }
    />
  )
}

function MentionRow({ candidate }: { candidate: MentionCandidate }) {
  const { t } = useTranslation()
  if (candidate.id === CHANNEL_MENTION.id)
    return (
      <>
        <span className="flex size-6 items-center justify-center rounded-full bg-muted text-xs">@</span>
        <span className="flex flex-col">
          <span>@channel</span>
          <span className="text-xs text-muted-foreground">{t('messages.mentionMenu.notifyAll')}</span>
        </span>
      </>
    )
  const name = candidate.full_name || candidate.username || t('messages.mentionMenu.unknown')
  return (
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
  )
}
