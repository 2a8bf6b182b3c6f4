import { errorMessage } from '@/lib/error-message'
import { createUserStore } from '@/lib/user-store'
import type { ProfilePreferences } from '@/entities/profile/profile'
import {
  DEFAULT_SHORTCUTS,
  eventMatchesShortcut,
  isSameShortcut,
  SHORTCUT_IDS,
  type ShortcutBinding,
  type ShortcutId,
  type ShortcutKeyEvent,
} from '@/lib/shortcuts'

export type ShortcutOverrides = Partial<Record<ShortcutId, ShortcutBinding>>

interface ShortcutState {
  shortcuts: ShortcutOverrides
  isLoading: boolean
  error: string | null
  isInitialized: boolean
  userId: string | null
  initializeShortcuts: (userId: string) => Promise<void>
  getShortcut: (id: ShortcutId) => ShortcutBinding
  updateShortcut: (id: ShortcutId, binding: ShortcutBinding) => Promise<void>
  resetShortcut: (id: ShortcutId) => Promise<void>
  resetAllShortcuts: () => Promise<void>
  checkConflict: (binding: ShortcutBinding, editing: ShortcutId) => ShortcutId | null
  matchesShortcut: (event: ShortcutKeyEvent, id: ShortcutId) => boolean
  clearStore: () => void
}

/** One change to the overrides, applied both to the store and to the stored profile. */
interface ShortcutChange {
  apply: (overrides: ShortcutOverrides) => ShortcutOverrides
  /** The ids whose value the change may alter (for rolling back just this change). */
  touches: (overrides: ShortcutOverrides) => ShortcutId[]
}

const initialState = {
  shortcuts: {},
  isLoading: false,
  error: null,
  isInitialized: false,
  userId: null,
} satisfies Partial<ShortcutState>

function withoutId(overrides: ShortcutOverrides, id: ShortcutId): ShortcutOverrides {
  const { [id]: _removed, ...rest } = overrides
  return rest
}

// The backend client is loaded with the first read: the store itself is in the sign-in screen's
// entry script, which needs no table.
const backend = async () => (await import('@/lib/backend-client')).backendClient

async function readPreferences(userId: string): Promise<ProfilePreferences> {
  const { data, error } = await (
    await backend()
  )
    .from('kb_profiles')
    .select('preferences')
    .eq('id', userId)
    .single<{ preferences: ProfilePreferences | null }>()
  if (error) throw error
  return data.preferences ?? {}
}

// Profile writes run one after the other, each on the latest stored preferences, so quick changes
// never overwrite each other.
let writeQueue: Promise<void> = Promise.resolve()

function enqueueWrite(task: () => Promise<void>): Promise<void> {
  const run = writeQueue.then(task)
  writeQueue = run.catch(() => undefined)
  return run
}

async function writeChange(userId: string, change: ShortcutChange): Promise<void> {
  const preferences = await readPreferences(userId)
  const stored = (preferences.keyboard_shortcuts ?? {}) as ShortcutOverrides
  const { error } = await (
    await backend()
  )
    .from('kb_profiles')
    .update({ preferences: { ...preferences, keyboard_shortcuts: change.apply(stored) } })
    .eq('id', userId)
  if (error) throw error
}

export const useShortcutStore = createUserStore<ShortcutState>()((set, get) => {
  async function commit(change: ShortcutChange): Promise<void> {
    const { userId, shortcuts: before } = get()
    if (!userId) throw new Error('User not initialized')
    const after = change.apply(before)
    const touched = change.touches(before)
    set({ shortcuts: after })
    try {
      await enqueueWrite(() => writeChange(userId, change))
    } catch (error) {
      // Undo this change only: ids a later change has set since keep that later value.
      const current = get()
      if (current.userId === userId) {
        let restored = current.shortcuts
        for (const id of touched) {
          if (current.shortcuts[id] !== after[id]) continue
          const previous = before[id]
          restored = previous ? { ...restored, [id]: previous } : withoutId(restored, id)
        }
        set({ shortcuts: restored })
      }
      throw error
    }
  }

  return {
    ...initialState,

    initializeShortcuts: async (userId) => {
      set({ isLoading: true, error: null, userId })
      try {
        const preferences = await readPreferences(userId)
        if (get().userId !== userId) return
        set({
          shortcuts: (preferences.keyboard_shortcuts ?? {}) as ShortcutOverrides,
          isLoading: false,
          isInitialized: true,
        })
      } catch (error) {
        console.error('Failed to load keyboard shortcuts:', error)
        if (get().userId !== userId) return
        set({
          error: errorMessage(error) || 'Failed to load shortcuts',
          isLoading: false,
          isInitialized: true,
        })
      }
    },

    getShortcut: (id) => get().shortcuts[id] ?? DEFAULT_SHORTCUTS[id],

    updateShortcut: (id, binding) =>
      commit({ apply: (overrides) => ({ ...overrides, [id]: binding }), touches: () => [id] }),

    resetShortcut: (id) => commit({ apply: (overrides) => withoutId(overrides, id), touches: () => [id] }),

    resetAllShortcuts: () =>
      commit({ apply: () => ({}), touches: (overrides) => Object.keys(overrides) as ShortcutId[] }),

    checkConflict: (binding, editing) => {
      const { getShortcut } = get()
      return SHORTCUT_IDS.find((id) => id !== editing && isSameShortcut(getShortcut(id), binding)) ?? null
    },

    matchesShortcut: (event, id) => eventMatchesShortcut(event, get().getShortcut(id)),

    clearStore: () => set(initialState),
  }
})
