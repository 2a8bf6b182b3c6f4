import { Navigate, useRouterState } from '@tanstack/react-router'
import { useTranslation } from 'react-i18next'
import { HomeLoading } from './HomeLoading'
import { homeWorkspace } from './workspace-list'
import { useWorkspaces } from './workspace-hooks'

/** Sends "/" on to the personal workspace, else the first one. */
export function HomeRedirect() {
  const { t } = useTranslation()
  const { data, isLoading } = useWorkspaces()
  // A link followed while the workspaces load wins: the redirect must not pull the person back.
  const leaving = useRouterState({ select: (state) => state.location.pathname !== '/' })
  if (isLoading || leaving) return <HomeLoading />
  const target = homeWorkspace(data)
  if (target) return <Navigate to="/$workspaceSlug" params={{ workspaceSlug: target.slug }} replace />
  return (
    <div className="flex flex-1 items-center justify-center p-6 text-center text-muted-foreground">
      {t('workspace.noWorkspaces')}
    </div>
  )
}
