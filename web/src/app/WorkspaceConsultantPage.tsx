import { useParams, useSearch } from '@tanstack/react-router'
import { useTranslation } from 'react-i18next'
import { Spinner } from '@/components/ui/spinner'
import { ConsultantPage } from '@/features/chat/ai/consultant/ConsultantPage'
import { useWorkspaceBySlug } from '@/features/workspaces/workspace-hooks'

/** The consultant about the workspace the address names. */
export function WorkspaceConsultantPage() {
  const { t } = useTranslation()
  const { workspaceSlug } = useParams({ strict: false })
  const { conversationId } = useSearch({ strict: false })
  const workspace = useWorkspaceBySlug(workspaceSlug)
  if (workspace.isLoading)
    return (
      <div className="flex flex-1 items-center justify-center">
        <Spinner />
      </div>
    )
  if (!workspace.data)
    return <p className="p-8 text-muted-foreground">{t('aiConsultant.workspaceNotFound')}</p>
  return (
    <ConsultantPage
      context={{ type: 'workspace', workspaceId: workspace.data.id }}
      conversationId={conversationId}
    />
  )
}
