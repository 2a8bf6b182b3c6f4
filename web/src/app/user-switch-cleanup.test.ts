import { QueryClient } from '@tanstack/react-query'
import { describe, expect, it } from 'vitest'
import { createUserStore } from '@/lib/user-store'
import { useAuthStore, type AuthUser } from '@/stores/auth-store'
import { useOpenTaskTabsStore } from '@/stores/open-task-tabs'
import { useShortcutStore } from '@/stores/shortcut-store'
import { useWorkspaceStore } from '@/stores/workspace'
import { installUserSwitchCleanup } from './user-switch-cleanup'

const userNamed = (id: string) => ({ id, email: `${id}@example.test` }) as AuthUser

// A store a later feature adds: made with the helper, it needs no entry anywhere else.
const useNotesStore = createUserStore<{ notes: string[]; add: (note: string) => void }>()((set) => ({
  notes: [],
  add: (note) => set((state) => ({ notes: [...state.notes, note] })),
}))

describe('per-user clean-up', () => {
  it('keeps the restored state on the first sign-in and empties it on every change of user', () => {
    const cache = new QueryClient()
    const stop = installUserSwitchCleanup(cache)
    const fill = () => {
      cache.setQueryData(['workspaces', 'list'], ['of the user'])
      useWorkspaceStore.setState({ currentWorkspaceId: 'w1', isInitialized: true })
      useShortcutStore.setState({ isInitialized: true, userId: 'someone' })
      useOpenTaskTabsStore.getState().openTaskTab('f1', 't1', 'A task of the user')
      useNotesStore.getState().add('a note of the user')
    }
    const emptied = () =>
      cache.getQueryData(['workspaces', 'list']) === undefined &&
      useWorkspaceStore.getState().currentWorkspaceId === null &&
      !useShortcutStore.getState().isInitialized &&
      useOpenTaskTabsStore.getState().getOpenTabs('f1').length === 0 &&
      useNotesStore.getState().notes.length === 0

    useAuthStore.setState({ user: null })
    fill()
    useAuthStore.setState({ user: userNamed('a') })
    expect(emptied()).toBe(false)
    useAuthStore.setState({ user: userNamed('a'), loading: true })
    expect(emptied()).toBe(false)

    useAuthStore.setState({ user: userNamed('b') })
    expect(emptied()).toBe(true)

    fill()
    useAuthStore.setState({ user: null })
    expect(emptied()).toBe(true)
    stop()
  })
})
