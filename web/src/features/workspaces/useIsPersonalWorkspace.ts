import { useWorkspaceStore } from '@/stores/workspace'

/** Whether the current workspace is the user's personal one; false with none. */
export function useIsPersonalWorkspace(): boolean {
  return useWorkspaceStore((state) => state.getCurrentWorkspace()?.is_personal ?? false)
}
