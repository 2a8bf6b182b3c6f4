import { useWorkspaceStore } from '@/stores/workspace'

/**
 * The current workspace once it is the one the address names: on the first drawing after an
 * address of another workspace the store still holds the previous one.
 */
export function useRouteWorkspace(workspaceSlug: string | undefined) {
  return useWorkspaceStore((state) => {
    const current = state.getCurrentWorkspace()
    return current && current.slug === workspaceSlug ? current : null
  })
}
