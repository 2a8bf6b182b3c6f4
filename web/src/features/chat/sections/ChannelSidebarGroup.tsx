import { Add01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { Link, useLocation } from '@tanstack/react-router'
import { lazy, Suspense, useState } from 'react'
import { useTranslation } from 'react-i18next'
import {
  SidebarGroup,
  SidebarGroupLabel,
  SidebarMenu,
  SidebarMenuButton,
  SidebarMenuItem,
  SidebarMenuSubButton,
  SidebarMenuSubItem,
} from '@/components/ui/sidebar'
import { useLazyDialog } from '@/lib/use-lazy-dialog'
import { useWorkspaceStore } from '@/stores/workspace'
import { useArchivedWorkspaceChannels, useWorkspaceChannels } from '@/features/chat/api/chat-hooks'
import type { Channel } from '@/features/chat/api/chat-types'
import { ArchiveChannelDialog } from '@/features/chat/dialogs/ArchiveChannelDialog'
import { SidebarNotice } from '@/components/ui/sidebar-notice'
import { ArchivedEntries } from './ArchivedEntries'
import { ChannelIcon } from './ChannelIcon'
import { SidebarEntryMenu } from './SidebarEntryMenu'
import { useArchiveActions } from './useArchiveActions'

// Loaded on first use and then kept mounted, so a closed dialog keeps what was typed.
const CreateChannelDialog = lazy(() =>
  import('@/features/chat/dialogs/CreateChannelDialog').then((module) => ({
    default: module.CreateChannelDialog,
  })),
)

const isChannelActive = (pathname: string, channelId: string) =>
  pathname.includes('/channels') && pathname.includes(channelId)

// An element, not a component: the sidebar's button hands its classes and handlers to it.
const channelLink = (channel: Channel, slug: string) => (
  <Link to="/$workspaceSlug/channels/$channelId" params={{ workspaceSlug: slug, channelId: channel.id }}>
    <ChannelIcon isPrivate={channel.is_private} />
    <span dir="auto">{channel.name}</span>
  </Link>
)

/** The sidebar's workspace channels: open them, archive them, create one, and the archived ones. */
export function ChannelSidebarGroup() {
  const { t } = useTranslation()
  const workspace = useWorkspaceStore((state) => state.getCurrentWorkspace())
  const slug = workspace?.slug ?? ''
  const channels = useWorkspaceChannels(workspace?.id)
  const archivedChannels = useArchivedWorkspaceChannels(workspace?.id)
  // Only a channel page's address: a move between other pages draws nothing here.
  const pathname = useLocation({
    select: (location) => (location.pathname.includes('/channels') ? location.pathname : ''),
  })
  const actions = useArchiveActions('channels', 'channel')
  const creating = useLazyDialog()
  const [archiving, setArchiving] = useState<Channel | null>(null)
  const live = channels.data ?? []
  const archived = archivedChannels.data ?? []

  const confirmArchive = () => {
    if (archiving) actions.archive(archiving.id, () => setArchiving(null))
  }

  return (
    <SidebarGroup data-slot="channel-sidebar-group" className="group-data-[collapsible=icon]:hidden">
      <SidebarGroupLabel>{t('channels.title')}</SidebarGroupLabel>
      <SidebarMenu>
        {channels.isLoading ? (
          <SidebarNotice>{t('common.loading')}</SidebarNotice>
        ) : live.length === 0 ? (
          <SidebarNotice>{t('channels.noChannels')}</SidebarNotice>
        ) : (
          live.map((channel) => (
            <SidebarMenuItem key={channel.id} data-slot="channel-entry">
              <SidebarEntryMenu
                label={t('channels.archiveChannel')}
                disabled={actions.isArchiving}
                onSelect={() => setArchiving(channel)}
              >
                <div>
                  <SidebarMenuButton
                    asChild
                    tooltip={channel.name}
                    isActive={isChannelActive(pathname, channel.id)}
                  >
                    {channelLink(channel, slug)}
                  </SidebarMenuButton>
                </div>
              </SidebarEntryMenu>
            </SidebarMenuItem>
          ))
        )}
        <SidebarMenuItem>
          <SidebarMenuButton tooltip={t('channels.createChannel')} onClick={creating.show}>
            <HugeiconsIcon icon={Add01Icon} size={16} />
            <span>{t('channels.createChannel')}</span>
          </SidebarMenuButton>
        </SidebarMenuItem>
        {archived.length > 0 ? (
          <ArchivedEntries
            label={t('channels.archivedCount', { count: archived.length })}
            tooltip={t('channels.archivedChannels')}
          >
            {archived.map((channel) => (
              <SidebarMenuSubItem key={channel.id} data-slot="archived-channel-entry">
                <SidebarEntryMenu
                  label={t('channels.unarchiveChannel')}
                  onSelect={() => actions.unarchive(channel.id)}
                >
                  <SidebarMenuSubButton
                    asChild
                    isActive={isChannelActive(pathname, channel.id)}
                    className="text-muted-foreground"
                  >
                    {channelLink(channel, slug)}
                  </SidebarMenuSubButton>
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
        channelType="channel"
        channelName={archiving?.name ?? ''}
        isLoading={actions.isArchiving}
      />
      <Suspense>
        {creating.used ? <CreateChannelDialog open={creating.open} onOpenChange={creating.setOpen} /> : null}
      </Suspense>
    </SidebarGroup>
  )
}
