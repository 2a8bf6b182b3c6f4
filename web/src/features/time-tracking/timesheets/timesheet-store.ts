import { createUserStore } from '@/lib/user-store'
import type { PeriodType } from '@/features/time-tracking/periods'

export interface TimesheetState {
  viewMode: PeriodType
  selectedDate: Date
  selectedWorkspaceIds: string[]
  expandedFlowId: string | null
  isAddDialogOpen: boolean
  editingEntryId: string | null
  deletingEntryId: string | null
  setViewMode: (viewMode: PeriodType) => void
  setSelectedDate: (selectedDate: Date) => void
  setSelectedWorkspaceIds: (ids: string[]) => void
  toggleWorkspace: (id: string) => void
  setExpandedFlowId: (id: string | null) => void
  toggleExpandedFlow: (id: string) => void
  openAddDialog: () => void
  closeAddDialog: () => void
  openEditDialog: (id: string) => void
  closeEditDialog: () => void
  openDeleteConfirm: (id: string) => void
  closeDeleteConfirm: () => void
}

/** What the personal timesheets show; shared by the all-workspaces page and a flow's tab. */
export const useTimesheetStore = createUserStore<TimesheetState>()((set) => ({
  viewMode: 'weekly',
  selectedDate: new Date(),
  selectedWorkspaceIds: [],
  expandedFlowId: null,
  isAddDialogOpen: false,
  editingEntryId: null,
  deletingEntryId: null,
  setViewMode: (viewMode) => set({ viewMode }),
  setSelectedDate: (selectedDate) => set({ selectedDate }),
  setSelectedWorkspaceIds: (selectedWorkspaceIds) => set({ selectedWorkspaceIds }),
  toggleWorkspace: (id) =>
    set((state) => ({
      selectedWorkspaceIds: state.selectedWorkspaceIds.includes(id)
        ? state.selectedWorkspaceIds.filter((other) => other !== id)
        : [...state.selectedWorkspaceIds, id],
    })),
  setExpandedFlowId: (expandedFlowId) => set({ expandedFlowId }),
  toggleExpandedFlow: (id) => set((state) => ({ expandedFlowId: state.expandedFlowId === id ? null : id })),
  openAddDialog: () => set({ isAddDialogOpen: true }),
  closeAddDialog: () => set({ isAddDialogOpen: false }),
  openEditDialog: (editingEntryId) => set({ editingEntryId }),
  closeEditDialog: () => set({ editingEntryId: null }),
  openDeleteConfirm: (deletingEntryId) => set({ deletingEntryId }),
  closeDeleteConfirm: () => set({ deletingEntryId: null }),
}))
