import type { QueryClient } from '@tanstack/react-query'
import type { Workspace } from '@/entities/workspace/workspace'
import { useWorkspaceStore } from '@/stores/workspace'
import { withWorkspace } from './workspace-list'
import { workspaceKeys } from './workspace-keys'

/**
 * Puts a workspace the user now belongs to into the cached list and its slug lookup before the
 * refreshed list arrives, so the list rule never takes the current workspace away from it.
 */
export function rememberWorkspace(cache: QueryClient, workspace: Workspace): void {
  cache.setQueryData<Workspace[]>(workspaceKeys.list(), (list) => withWorkspace(list, workspace))
  cache.setQueryData<Workspace | null>(workspaceKeys.bySlug(workspace.slug), workspace)
}

/** A created workspace: cached, in the store with the creator as owner, and current. */
export function applyCreatedWorkspace(cache: QueryClient, workspace: Workspace): void {
  rememberWorkspace(cache, workspace)
  const store = useWorkspaceStore.getState()
  store.setWorkspaces(withWorkspace(store.workspaces, workspace))
  store.setCurrentWorkspaceId(workspace.id)
  void cache.invalidateQueries({ queryKey: workspaceKeys.list() })
}
