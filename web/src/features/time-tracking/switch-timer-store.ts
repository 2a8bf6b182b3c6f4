import { createUserStore } from '@/lib/user-store'

interface SwitchTimerState {
  showSwitchConfirmDialog: boolean
  pendingTaskId: string | null
  pendingFlowId: string | null
  openSwitchConfirmDialog: (taskId: string, flowId: string) => void
  closeSwitchConfirmDialog: () => void
  clearPendingTask: () => void
}

/** The task waiting for "Switch Timer?" to be confirmed. */
export const useSwitchTimerStore = createUserStore<SwitchTimerState>()((set) => ({
  showSwitchConfirmDialog: false,
  pendingTaskId: null,
  pendingFlowId: null,
  openSwitchConfirmDialog: (taskId, flowId) =>
    set({ showSwitchConfirmDialog: true, pendingTaskId: taskId, pendingFlowId: flowId }),
  closeSwitchConfirmDialog: () => set({ showSwitchConfirmDialog: false }),
  clearPendingTask: () => set({ pendingTaskId: null, pendingFlowId: null }),
}))
