import { Outlet, useNavigate, useParams } from '@tanstack/react-router'
import { useEffect } from 'react'
import { useTranslation } from 'react-i18next'
import { Spinner } from '@/components/ui/spinner'
import { useWorkspaceChannels } from '@/features/chat/api/chat-hooks'
import { useRouteWorkspace } from './use-route-workspace'

/** The workspace's channels: the one in the address, else the oldest one, else how to make one. */
export function ChannelsIndexPage() {
  const { t } = useTranslation()
  const navigate = useNavigate()
  const { workspaceSlug, channelId } = useParams({ strict: false })
  const workspace = useRouteWorkspace(workspaceSlug)
  const channels = useWorkspaceChannels(channelId ? undefined : workspace?.id)
  const first = channels.data?.[0]?.id

  useEffect(() => {
    if (!channelId && first && workspaceSlug)
      void navigate({
        to: '/$workspaceSlug/channels/$channelId',
        params: { workspaceSlug, channelId: first },
        replace: true,
      })
  }, [channelId, first, workspaceSlug, navigate])

  if (channelId) return <Outlet />
  if (!workspace || channels.isLoading || first) return <Spinner fullPage />
  return (
    <div
      data-slot="channels-empty"
      className="flex flex-1 flex-col items-center justify-center gap-2 p-6 text-center"
    >
      <h2 className="text-lg font-semibold">{t('channels.noChannels')}</h2>
      <p className="text-sm text-muted-foreground">{t('channels.createFromSidebar')}</p>
    </div>
  )
}
