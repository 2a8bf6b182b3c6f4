import { createUserStore } from '@/lib/user-store'

export interface KanbanState {
  /** The flow the board and the task dialog work in; set by the flow layout and the sidebar's flow links. */
  currentFlowId: string | null
  setCurrentFlowId: (flowId: string | null) => void
}

export const useKanbanStore = createUserStore<KanbanState>()((set) => ({
  currentFlowId: null,
  setCurrentFlowId: (currentFlowId) => set({ currentFlowId }),
}))
