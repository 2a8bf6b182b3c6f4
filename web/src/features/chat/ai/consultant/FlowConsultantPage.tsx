import { useParams, useSearch } from '@tanstack/react-router'
import { ConsultantPage } from './ConsultantPage'

export function FlowConsultantPage() {
  const { flowId } = useParams({ strict: false })
  const { conversationId } = useSearch({ strict: false })
  if (!flowId) return null
  return <ConsultantPage context={{ type: 'flow', flowId }} conversationId={conversationId} />
}
