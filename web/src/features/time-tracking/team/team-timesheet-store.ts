import type { PeriodType } from '@/features/time-tracking/periods'
import { createUserStore } from '@/lib/user-store'

interface TeamTimesheetState {
  viewMode: PeriodType
  selectedDate: Date
  /** Null is every flow. */
  selectedFlowId: string | null
  setViewMode: (viewMode: PeriodType) => void
  setSelectedDate: (selectedDate: Date) => void
  setSelectedFlowId: (selectedFlowId: string | null) => void
}

/** The period and flow the team page shows. */
export const useTeamTimesheetStore = createUserStore<TeamTimesheetState>()((set) => ({
  viewMode: 'weekly',
  selectedDate: new Date(),
  selectedFlowId: null,
  setViewMode: (viewMode) => set({ viewMode }),
  setSelectedDate: (selectedDate) => set({ selectedDate }),
  setSelectedFlowId: (selectedFlowId) => set({ selectedFlowId }),
}))
