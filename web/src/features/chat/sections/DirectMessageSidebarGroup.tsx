import { Add01Icon, Message01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { Link, useLocation, useSearch } from '@tanstack/react-router'
import { lazy, Suspense, useState } from 'react'
import { useTranslation } from 'react-i18next'
import {
  SidebarGroup,
  SidebarGroupLabel,
  SidebarMenu,
  SidebarMenuButton,
  SidebarMenuItem,
  SidebarMenuSubItem,
} from '@/components/ui/sidebar'
import { useDirectMessageUnreadCounts } from '@/entities/notification/notification-queries'
import { useLazyDialog } from '@/lib/use-lazy-dialog'
import { useUserId } from '@/stores/signed-in-user'
import { useWorkspaceStore } from '@/stores/workspace'
import { useArchivedDirectMessages, useDirectMessages } from '@/features/chat/api/chat-hooks'
import { useDirectMessageMembershipSync } from '@/features/chat/api/chat-realtime'
import type { Channel } from '@/features/chat/api/chat-types'
import { ArchiveChannelDialog } from '@/features/chat/dialogs/ArchiveChannelDialog'
import { SidebarNotice } from '@/components/ui/sidebar-notice'
import { ArchivedEntries } from './ArchivedEntries'
import { directMessagePeer, type DirectMessagePeer } from './conversation-peer'
import { DirectMessageEntry } from './DirectMessageEntry'
import { SidebarEntryMenu } from './SidebarEntryMenu'
import { useArchiveActions } from './useArchiveActions'

const NewConversationDialog = lazy(() =>
  import('@/features/chat/dialogs/NewConversationDialog').then((module) => ({
    default: module.NewConversationDialog,
  })),
)

/** The sidebar lists this many conversations; the page of all of them is one link away. */
const LISTED_CONVERSATIONS = 10

interface Archiving {
  channel: Channel
  peer: DirectMessagePeer
}

/** The sidebar's direct and group conversations, newest activity first, and the archived ones. */
export function DirectMessageSidebarGroup() {
  const { t } = useTranslation()
  const userId = useUserId()
  const slug = useWorkspaceStore((state) => state.getCurrentWorkspace()?.slug ?? '')
  const conversations = useDirectMessages()
  const archivedConversations = useArchivedDirectMessages()
  const unread = useDirectMessageUnreadCounts().data
  useDirectMessageMembershipSync()
  const onDmPage = useLocation({ select: (location) => location.pathname.endsWith('/dm') })
  const openId = useSearch({ strict: false, select: (search) => search.channelId })
  const actions = useArchiveActions('directMessages', 'conversation')
  const starting = useLazyDialog()
  const [archiving, setArchiving] = useState<Archiving | null>(null)
  const live = conversations.data ?? []
  const archived = archivedConversations.data ?? []
  const peerOf = (channel: Channel) => directMessagePeer(channel, userId, t('directMessages.unknownUser'))
  const isActive = (channel: Channel) => onDmPage && openId === channel.id

  const confirmArchive = () => {
    if (archiving) actions.archive(archiving.channel.id, () => setArchiving(null))
  }

  return (
    <SidebarGroup data-slot="direct-message-sidebar-group" className="group-data-[collapsible=icon]:hidden">
      <SidebarGroupLabel>{t('directMessages.title')}</SidebarGroupLabel>
      <SidebarMenu>
        {conversations.isLoading ? (
          <SidebarNotice>{t('common.loading')}</SidebarNotice>
        ) : live.length === 0 ? (
          <SidebarNotice>{t('directMessages.noMessages')}</SidebarNotice>
        ) : (
          live.slice(0, LISTED_CONVERSATIONS).map((channel) => {
            const peer = peerOf(channel)
            return (
              <SidebarMenuItem key={channel.id} data-slot="direct-message-entry">
                <SidebarEntryMenu
                  label={t('directMessages.archiveConversation')}
                  disabled={actions.isArchiving}
                  onSelect={() => setArchiving({ channel, peer })}
                >
                  <div>
                    <DirectMessageEntry
                      channel={channel}
                      peer={peer}
                      slug={slug}
                      isActive={isActive(channel)}
                      unread={unread?.[channel.id]}
                    />
                  </div>
                </SidebarEntryMenu>
              </SidebarMenuItem>
            )
          })
        )}
        {live.length > LISTED_CONVERSATIONS ? (
          <SidebarMenuItem>
            <SidebarMenuButton asChild tooltip={t('directMessages.viewAll', { count: live.length })}>
              <Link
                to="/$workspaceSlug/dm"
                params={{ workspaceSlug: slug }}
                data-slot="view-all-conversations"
              >
                <HugeiconsIcon icon={Message01Icon} size={16} />
                <span>{t('directMessages.viewAll', { count: live.length })}</span>
              </Link>
            </SidebarMenuButton>
          </SidebarMenuItem>
        ) : null}
        <SidebarMenuItem>
          <SidebarMenuButton tooltip={t('directMessages.newMessage')} onClick={starting.show}>
            <HugeiconsIcon icon={Add01Icon} size={16} />
            <span>{t('directMessages.newMessage')}</span>
          </SidebarMenuButton>
        </SidebarMenuItem>
        {archived.length > 0 ? (
          <ArchivedEntries
            label={t('directMessages.archivedCount', { count: archived.length })}
            tooltip={t('directMessages.archivedConversations')}
          >
            {archived.map((channel) => (
              <SidebarMenuSubItem key={channel.id} data-slot="archived-direct-message-entry">
                <SidebarEntryMenu
                  label={t('directMessages.unarchiveConversation')}
                  onSelect={() => actions.unarchive(channel.id)}
                >
                  <div>
                    <DirectMessageEntry
                      channel={channel}
                      peer={peerOf(channel)}
                      slug={slug}
                      isActive={isActive(channel)}
                      unread={unread?.[channel.id]}
                      muted
                    />
                  </div>
                </SidebarEntryMenu>
              </SidebarMenuSubItem>
            ))}
          </ArchivedEntries>
        ) : null}
      </SidebarMenu>
      <ArchiveChannelDialog
        open={archiving !== null}
        onOpenChange={(open) => (open ? null : setArchiving(null))}
        onConfirm={confirmArchive}
        channelType={archiving?.channel.channel_type ?? 'dm'}
        channelName={archiving?.peer.displayName ?? ''}
        isLoading={actions.isArchiving}
      />
      <Suspense>
        {starting.used ? (
          <NewConversationDialog open={starting.open} onOpenChange={starting.setOpen} />
        ) : null}
      </Suspense>
    </SidebarGroup>
  )
}
