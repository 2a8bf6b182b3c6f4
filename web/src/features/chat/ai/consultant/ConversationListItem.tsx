import { BubbleChatIcon, MoreHorizontalIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from '@/components/ui/dialog'
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuTrigger,
} from '@/components/ui/dropdown-menu'
import { Input } from '@/components/ui/input'
import { cn } from '@/lib/utils'
import type { AIConversation } from './ai-conversations'
import { relativeTime } from './relative-time'

interface Props {
  conversation: AIConversation
  isSelected: boolean
  onSelect: () => void
  onRename: (title: string) => Promise<void>
  onDelete: () => void
}

export function ConversationListItem({ conversation, isSelected, onSelect, onRename, onDelete }: Props) {
  const { t, i18n } = useTranslation()
  const [renaming, setRenaming] = useState(false)
  const [title, setTitle] = useState('')
  const save = async () => {
    if (!title.trim()) return
    await onRename(title.trim())
    setRenaming(false)
  }
  return (
    <div
      data-slot="ai-conversation"
      data-selected={isSelected || undefined}
      className={cn(
        'group flex items-center gap-2 rounded-md px-2 py-2 hover:bg-accent',
        isSelected && 'bg-accent',
      )}
    >
      <button type="button" className="flex min-w-0 flex-1 items-center gap-2 text-start" onClick={onSelect}>
        <HugeiconsIcon icon={BubbleChatIcon} className="size-4 shrink-0 text-muted-foreground" />
        <span className="min-w-0">
          <span dir="auto" className="block truncate text-sm">
            {conversation.title || t('aiConsultant.newConversation')}
          </span>
          <span className="block text-xs text-muted-foreground">
            {relativeTime(conversation.updated_at, new Date(), t, i18n.language)}
          </span>
        </span>
      </button>
      <DropdownMenu>
        <DropdownMenuTrigger asChild>
          <Button
            variant="ghost"
            size="icon"
            className="size-7 opacity-0 group-hover:opacity-100 focus-visible:opacity-100"
          >
            <HugeiconsIcon icon={MoreHorizontalIcon} />
          </Button>
        </DropdownMenuTrigger>
        <DropdownMenuContent align="end">
          <DropdownMenuItem
            onSelect={() => {
              setTitle(conversation.title)
              setRenaming(true)
            }}
          >
            {t('aiConsultant.rename')}
          </DropdownMenuItem>
          <DropdownMenuItem variant="destructive" onSelect={onDelete}>
            {t('aiConsultant.delete')}
          </DropdownMenuItem>
        </DropdownMenuContent>
      </DropdownMenu>
      <Dialog open={renaming} onOpenChange={setRenaming}>
        <DialogContent>
          <DialogHeader>
            <DialogTitle>{t('aiConsultant.renameConversation')}</DialogTitle>
            <DialogDescription>{t('aiConsultant.renameDescription')}</DialogDescription>
          </DialogHeader>
          <Input
            aria-label={t('aiConsultant.conversationTitle')}
            placeholder={t('aiConsultant.conversationTitle')}
            value={title}
            maxLength={100}
            dir="auto"
            onChange={(e) => setTitle(e.target.value)}
            onKeyDown={(e) => {
              if (e.key === 'Enter') void save()
            }}
          />
          <DialogFooter>
            <Button variant="outline" onClick={() => setRenaming(false)}>
              {t('aiConsultant.cancel')}
            </Button>
            <Button disabled={!title.trim()} onClick={() => void save()}>
              {t('aiConsultant.save')}
            </Button>
          </DialogFooter>
        </DialogContent>
      </Dialog>
    </div>
  )
}
