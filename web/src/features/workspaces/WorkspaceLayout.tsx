import { useQueryClient } from '@tanstack/react-query'
import { Outlet, useParams } from '@tanstack/react-router'
import { Fragment, useEffect, type ComponentType, type ReactNode } from 'react'
import { Spinner } from '@/components/ui/spinner'
import { errorMessage } from '@/lib/error-message'
import { useWorkspaceStore } from '@/stores/workspace'
import { rememberWorkspace } from './workspace-cache'
import { homeWorkspace } from './workspace-list'
import { useWorkspaceBySlug, useWorkspaces } from './workspace-hooks'
import { WorkspaceNotFound } from './WorkspaceNotFound'

function LayoutSpinner() {
  return (
    <div className="flex min-h-[400px] flex-1 items-center justify-center">
      <Spinner size="lg" />
    </div>
  )
}

interface WorkspaceLayoutProps {
  /** What the app frame runs around a found workspace's page (presence, for one). */
  pageFrame?: ComponentType<{ children: ReactNode }>
}

/** The frame of every page under a workspace address: the address's workspace becomes current. */
export function WorkspaceLayout({ pageFrame: PageFrame = Fragment }: WorkspaceLayoutProps) {
  // Only the slug: a move to another page of the same workspace leaves the layout undrawn.
  const workspaceSlug = useParams({ strict: false, select: (params) => params.workspaceSlug })
  const cache = useQueryClient()
  const list = useWorkspaces()
  const lookup = useWorkspaceBySlug(workspaceSlug)
  const workspace = lookup.data
  const currentId = useWorkspaceStore((state) => state.currentWorkspaceId)

  useEffect(() => {
    if (!workspace) return
    // A workspace the cached list does not know yet would be taken away again by the list rule.
    if (!list.data?.some((item) => item.id === workspace.id)) rememberWorkspace(cache, workspace)
    if (workspace.id !== currentId) useWorkspaceStore.getState().setCurrentWorkspaceId(workspace.id)
  }, [workspace, currentId, list.data, cache])

  if (lookup.isLoading) return <LayoutSpinner />
  if (lookup.isError) {
    return <div className="p-6 text-destructive">Error loading workspace: {errorMessage(lookup.error)}</div>
  }
  if (workspace) {
    return (
      <PageFrame>
        <Outlet />
      </PageFrame>
    )
  }
  if (list.isLoading) return <LayoutSpinner />
  return <WorkspaceNotFound home={homeWorkspace(list.data)} />
}
