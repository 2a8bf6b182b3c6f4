import { Cancel01Icon, Tick02Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useNavigate } from '@tanstack/react-router'
import { useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import { Command, CommandInput, CommandItem, CommandList } from '@/components/ui/command'
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from '@/components/ui/dialog'
import { Spinner } from '@/components/ui/spinner'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import { errorMessage } from '@/lib/error-message'
import { useWorkspaceStore } from '@/stores/workspace'
import { useAllUsers } from '@/features/chat/api/chat-hooks'
import { useOpenDirectMessage, useOpenGroupConversation } from '@/features/chat/api/chat-mutations'
import type { ChatProfile } from '@/features/chat/api/chat-types'
import { matchingPeople, profileInitials } from '@/features/chat/sections/conversation-peer'

/** Chooses one person for a direct conversation, or several for a group, and opens it. */
export function NewConversationDialog({
  open,
  onOpenChange,
}: {
  open: boolean
  onOpenChange: (open: boolean) => void
}) {
  const { t } = useTranslation()
  const navigate = useNavigate()
  const slug = useWorkspaceStore((state) => state.getCurrentWorkspace()?.slug)
  const users = useAllUsers()
  const openDirect = useOpenDirectMessage()
  const openGroup = useOpenGroupConversation()
  const [search, setSearch] = useState('')
  const [chosen, setChosen] = useState<ChatProfile[]>([])
  const starting = openDirect.isPending || openGroup.isPending
  const people = matchingPeople(users.data ?? [], search)
  const chosenIds = new Set(chosen.map((person) => person.id))

  const close = (next: boolean) => {
    if (!next) {
      setSearch('')
      setChosen([])
    }
    onOpenChange(next)
  }
  const toggle = (person: ChatProfile) =>
    setChosen((current) =>
      current.some((p) => p.id === person.id)
        ? current.filter((p) => p.id !== person.id)
        : [...current, person],
    )

  const start = async () => {
    if (chosen.length === 0) return
    const group = chosen.length > 1
    try {
      const channel = group
        ? await openGroup.mutateAsync({ userIds: chosen.map((person) => person.id) })
        : await openDirect.mutateAsync(chosen[0]!.id)
      close(false)
      if (slug)
        void navigate({
          to: '/$workspaceSlug/dm',
          params: { workspaceSlug: slug },
          search: { channelId: channel.id },
        })
      toast.success(t(group ? 'directMessages.start.groupCreated' : 'directMessages.start.opened'))
    } catch (error) {
      toast.error(errorMessage(error) || t('directMessages.start.failed'))
    }
  }

  return (
    <Dialog open={open} onOpenChange={close}>
      <DialogContent data-slot="new-conversation-dialog" className="sm:max-w-[425px]">
        <DialogHeader>
          <DialogTitle>{t('directMessages.start.title')}</DialogTitle>
          <DialogDescription>{t('directMessages.start.description')}</DialogDescription>
        </DialogHeader>
        {chosen.length > 0 ? (
          <ul data-slot="chosen-people" className="flex flex-wrap gap-1.5">
            {chosen.map((person) => {
              const name = person.full_name || person.username || t('directMessages.start.unknown')
              return (
                <li
                  key={person.id}
                  className="flex items-center gap-1 rounded-full bg-secondary py-0.5 ps-1 pe-1.5 text-xs text-secondary-foreground"
                >
                  <UserAvatar
                    userId={person.id}
                    src={person.avatar_url}
                    fallback={profileInitials(person)}
                    size="xs"
                    showPresence={false}
                  />
                  <span dir="auto" className="max-w-[100px] truncate">
                    {name}
                  </span>
                  <button
                    type="button"
                    aria-label={t('directMessages.start.remove', { name })}
                    className="rounded-full p-0.5 hover:bg-accent"
                    disabled={starting}
                    onClick={() => toggle(person)}
                  >
                    <HugeiconsIcon icon={Cancel01Icon} className="size-3" />
                  </button>
                </li>
              )
            })}
          </ul>
        ) : null}
        <Command shouldFilter={false} className="rounded-md border">
          <CommandInput
            placeholder={t('directMessages.start.search')}
            value={search}
            onValueChange={setSearch}
          />
          <CommandList className="h-[300px] max-h-[300px]">
            {users.isLoading ? (
              <div className="flex h-full items-center justify-center">
                <Spinner />
              </div>
            ) : people.length === 0 ? (
              <p className="py-6 text-center text-sm text-muted-foreground">
                {t(search ? 'directMessages.start.noMatch' : 'directMessages.start.noUsers')}
              </p>
            ) : (
              people.map((person) => (
                <CommandItem
                  key={person.id}
                  value={person.id}
                  disabled={starting}
                  data-checked={chosenIds.has(person.id)}
                  onSelect={() => toggle(person)}
                >
                  <UserAvatar
                    userId={person.id}
                    src={person.avatar_url}
                    fallback={profileInitials(person)}
                    size="sm"
                  />
                  <span className="flex min-w-0 flex-1 flex-col">
                    <span dir="auto" className="truncate">
                      {person.full_name || person.username || t('directMessages.unknownUser')}
                    </span>
                    {person.full_name && person.username ? (
                      <span dir="auto" className="truncate text-xs text-muted-foreground">
                        @{person.username}
                      </span>
                    ) : null}
                  </span>
                  {chosenIds.has(person.id) ? (
                    <HugeiconsIcon icon={Tick02Icon} aria-hidden className="size-4 text-primary" />
                  ) : null}
                </CommandItem>
              ))
            )}
          </CommandList>
        </Command>
        <DialogFooter>
          <Button type="button" variant="outline" disabled={starting} onClick={() => close(false)}>
            {t('common.cancel')}
          </Button>
          <Button type="button" disabled={chosen.length === 0 || starting} onClick={() => void start()}>
            {starting ? <Spinner size="sm" light /> : null}
            {starting
              ? t('directMessages.start.starting')
              : chosen.length > 1
                ? t('directMessages.start.startGroup', { count: chosen.length })
                : t('directMessages.start.startOne')}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  )
}
