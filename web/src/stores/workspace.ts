import type { StoreApi } from 'zustand'
import { createJSONStorage, persist } from 'zustand/middleware'
import type { Workspace, WorkspaceRole } from '@/entities/workspace/workspace'
import { createUserStore } from '@/lib/user-store'

export interface WorkspaceState {
  currentWorkspaceId: string | null
  workspaces: Workspace[]
  isLoadingWorkspaces: boolean
  isInitialized: boolean
  error: string | null
  setCurrentWorkspaceId: (id: string | null) => void
  setWorkspaces: (workspaces: Workspace[]) => void
  setIsLoadingWorkspaces: (loading: boolean) => void
  setIsInitialized: (initialized: boolean) => void
  setError: (error: string | null) => void
  addWorkspace: (workspace: Workspace) => void
  updateWorkspace: (id: string, changes: Partial<Workspace>) => void
  removeWorkspace: (id: string) => void
  getCurrentWorkspace: () => Workspace | null
  getPersonalWorkspace: () => Workspace | null
  isPersonalWorkspace: (id: string) => boolean
  getCurrentRole: () => WorkspaceRole | null
  clearData: () => void
}

export const WORKSPACE_STORAGE_KEY = 'workspace-storage'

// The clean-up keeps the loading flag: it belongs to a read still under way.
const clearWorkspaceData = (store: StoreApi<WorkspaceState>) => store.getState().clearData()

export const useWorkspaceStore = createUserStore<WorkspaceState>(clearWorkspaceData)(
  persist(
    (set, get) => ({
      currentWorkspaceId: null,
      workspaces: [],
      isLoadingWorkspaces: false,
      isInitialized: false,
      error: null,

      setCurrentWorkspaceId: (currentWorkspaceId) => set({ currentWorkspaceId }),
      setWorkspaces: (workspaces) => set({ workspaces }),
      setIsLoadingWorkspaces: (isLoadingWorkspaces) => set({ isLoadingWorkspaces }),
      setIsInitialized: (isInitialized) => set({ isInitialized }),
      setError: (error) => set({ error }),

      addWorkspace: (workspace) => set((state) => ({ workspaces: [...state.workspaces, workspace] })),

      updateWorkspace: (id, changes) =>
        set((state) => ({
          workspaces: state.workspaces.map((workspace) =>
            workspace.id === id ? { ...workspace, ...changes } : workspace,
          ),
        })),

      removeWorkspace: (id) =>
        set((state) => {
          const workspaces = state.workspaces.filter((workspace) => workspace.id !== id)
          if (state.currentWorkspaceId !== id) return { workspaces }
          // The personal workspace is looked up in the list as it was before the removal.
          const personal = state.workspaces.find((workspace) => workspace.is_personal)
          return { workspaces, currentWorkspaceId: personal?.id ?? null }
        }),

      getCurrentWorkspace: () => {
        const { workspaces, currentWorkspaceId } = get()
        return workspaces.find((workspace) => workspace.id === currentWorkspaceId) ?? null
      },

      getPersonalWorkspace: () => get().workspaces.find((workspace) => workspace.is_personal) ?? null,

      isPersonalWorkspace: (id) =>
        get().workspaces.find((workspace) => workspace.id === id)?.is_personal ?? false,

      getCurrentRole: () => get().getCurrentWorkspace()?.role ?? null,

      clearData: () => set({ currentWorkspaceId: null, workspaces: [], isInitialized: false, error: null }),
    }),
    {
      name: WORKSPACE_STORAGE_KEY,
      storage: createJSONStorage(() => localStorage),
      version: 0,
      // Only the current id survives a restart; the list always comes fresh from the backend.
      partialize: ({ currentWorkspaceId }) => ({ currentWorkspaceId }),
    },
  ),
)

/** Whether the current workspace is the user's personal one; false with none. */
export function useIsPersonalWorkspace(): boolean {
  return useWorkspaceStore((state) => state.getCurrentWorkspace()?.is_personal ?? false)
}
