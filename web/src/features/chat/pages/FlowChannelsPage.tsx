import { useNavigate, useParams, useSearch } from '@tanstack/react-router'
import { useEffect, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { useFlowChannelsRealtime } from '@/features/chat/api/chat-realtime'
import { ChatLayout } from './ChatLayout'
import { FlowChannelList } from './FlowChannelList'
import { useRouteWorkspace } from './use-route-workspace'

/**
 * A flow's channels beside the chosen one. The choice starts from the address and follows it; a
 * channel chosen in the list changes only the choice. A personal workspace has no channels: the
 * page goes to the flow's board.
 */
export function FlowChannelsPage() {
  const { t } = useTranslation()
  const navigate = useNavigate()
  const { workspaceSlug, flowId } = useParams({ strict: false })
  const addressed = useSearch({ strict: false, select: (search) => search.channelId })
  const workspace = useRouteWorkspace(workspaceSlug)
  const personal = workspace?.is_personal ?? false
  const [selection, setSelection] = useState({ addressed, id: addressed ?? null })
  if (selection.addressed !== addressed) setSelection({ addressed, id: addressed ?? null })
  useFlowChannelsRealtime(workspace && !personal ? flowId : undefined)

  useEffect(() => {
    if (personal && workspaceSlug && flowId)
      void navigate({
        to: '/$workspaceSlug/flow/$flowId/kanban',
        params: { workspaceSlug, flowId },
        replace: true,
      })
  }, [personal, workspaceSlug, flowId, navigate])

  if (!workspace || personal || !flowId) return null
  return (
    <ChatLayout
      sidebar={
        <FlowChannelList
          flowId={flowId}
          selectedChannelId={selection.id}
          onChannelSelect={(id) => setSelection({ addressed, id })}
          className="flex-1"
        />
      }
      channelId={selection.id}
      emptyStateTitle={t('channels.noChannelSelected')}
      emptyStateDescription={t('channels.selectChannelFromSidebar')}
    />
  )
}
