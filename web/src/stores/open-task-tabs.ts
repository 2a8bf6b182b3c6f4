import { createJSONStorage, persist } from 'zustand/middleware'
import { createUserStore } from '@/lib/user-store'

/** A task opened as a page, shown as a tab of its flow. */
export interface OpenTaskTab {
  taskId: string
  flowId: string
  /** The task's title as last seen. */
  title: string
  /** When the tab was first opened, in milliseconds since the epoch. */
  openedAt: number
}

export interface OpenTaskTabsState {
  /** Each flow's tabs in the order they were first opened. */
  openTabs: Record<string, OpenTaskTab[]>
  openTaskTab: (flowId: string, taskId: string, title: string) => void
  closeTaskTab: (flowId: string, taskId: string) => void
  updateTaskTabTitle: (flowId: string, taskId: string, title: string) => void
  getOpenTabs: (flowId: string) => OpenTaskTab[]
}

export const OPEN_TASK_TABS_STORAGE_KEY = 'open-task-tabs-storage'

const NO_TABS: OpenTaskTab[] = []

const retitle = (tabs: OpenTaskTab[], taskId: string, title: string) =>
  tabs.map((tab) => (tab.taskId === taskId ? { ...tab, title } : tab))

export const useOpenTaskTabsStore = createUserStore<OpenTaskTabsState>()(
  persist(
    (set, get) => ({
      openTabs: {},
      openTaskTab: (flowId, taskId, title) =>
        set((state) => {
          const tabs = state.openTabs[flowId] ?? []
          const open = tabs.find((tab) => tab.taskId === taskId)
          if (open && open.title === title) return state
          const next = open
            ? retitle(tabs, taskId, title)
            : [...tabs, { taskId, flowId, title, openedAt: Date.now() }]
          return { openTabs: { ...state.openTabs, [flowId]: next } }
        }),
      closeTaskTab: (flowId, taskId) =>
        set((state) => ({
          openTabs: {
            ...state.openTabs,
            [flowId]: (state.openTabs[flowId] ?? []).filter((tab) => tab.taskId !== taskId),
          },
        })),
      updateTaskTabTitle: (flowId, taskId, title) =>
        set((state) => ({
          openTabs: { ...state.openTabs, [flowId]: retitle(state.openTabs[flowId] ?? [], taskId, title) },
        })),
      getOpenTabs: (flowId) => get().openTabs[flowId] ?? NO_TABS,
    }),
    {
      name: OPEN_TASK_TABS_STORAGE_KEY,
      storage: createJSONStorage(() => localStorage),
      partialize: (state) => ({ openTabs: state.openTabs }),
    },
  ),
)
