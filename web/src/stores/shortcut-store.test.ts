import { beforeEach, describe, expect, it, vi } from 'vitest'
import type { ShortcutBinding } from '@/lib/shortcuts'

// An in-memory kb_profiles row behind the two calls the store makes. Every call yields to the event
// loop first, so unserialised read-modify-writes would interleave and lose changes.
const profile = vi.hoisted(() => ({
  preferences: {} as Record<string, unknown> | null,
  failReads: 0,
  failWrites: [] as boolean[],
  writes: [] as unknown[],
}))

vi.mock('@/lib/backend-client', () => {
  const pause = () => new Promise((resolve) => setTimeout(resolve, 5))
  const table = {
    select: () => ({
      eq: () => ({
        single: async () => {
          await pause()
          if (profile.failReads > 0) {
            profile.failReads--
            return { data: null, error: { message: 'connection reset', code: '' } }
          }
          return { data: { preferences: structuredClone(profile.preferences) }, error: null }
        },
      }),
    }),
    update: (values: { preferences: Record<string, unknown> }) => ({
      eq: async () => {
        await pause()
        if (profile.failWrites.shift()) return { error: { message: 'permission denied', code: '42501' } }
        profile.preferences = structuredClone(values.preferences)
        profile.writes.push(values.preferences.keyboard_shortcuts)
        return { error: null }
      },
    }),
  }
  return { backendClient: { from: () => table } }
})

const { useShortcutStore } = await import('./shortcut-store')

const altK: ShortcutBinding = { key: 'k', modifiers: { alt: true } }
const shiftJ: ShortcutBinding = { key: 'j', modifiers: { shift: true } }
const store = () => useShortcutStore.getState()

beforeEach(async () => {
  profile.preferences = { theme_hint: 'keep me', keyboard_shortcuts: {} }
  profile.failReads = 0
  profile.failWrites = []
  profile.writes = []
  store().clearStore()
  await store().initializeShortcuts('user-1')
})

describe('loading', () => {
  it('loads the overrides once and falls back to the defaults for the rest', async () => {
    profile.preferences = { keyboard_shortcuts: { voice_record: altK } }
    store().clearStore()
    await store().initializeShortcuts('user-1')
    expect(store()).toMatchObject({ isInitialized: true, isLoading: false, error: null, userId: 'user-1' })
    expect(store().getShortcut('voice_record')).toEqual(altK)
    expect(store().getShortcut('sidebar_toggle')).toEqual({ key: 'b', modifiers: { meta: true } })
  })

  it('keeps the defaults and the error when the load fails', async () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {})
    profile.failReads = 1
    store().clearStore()
    await store().initializeShortcuts('user-1')
    expect(store()).toMatchObject({
      isInitialized: true,
      isLoading: false,
      error: 'connection reset',
      shortcuts: {},
    })
    expect(log).toHaveBeenCalledWith('Failed to load keyboard shortcuts:', expect.anything())
  })

  it('treats a profile without preferences as having no overrides', async () => {
    profile.preferences = null
    store().clearStore()
    await store().initializeShortcuts('user-1')
    expect(store().shortcuts).toEqual({})
  })
})

describe('writes', () => {
  it('refuses to write before a user is loaded and changes nothing', async () => {
    store().clearStore()
    await expect(store().updateShortcut('voice_record', altK)).rejects.toThrow('User not initialized')
    expect(store().shortcuts).toEqual({})
    expect(profile.writes).toEqual([])
  })

  it('shows a change at once and keeps the other preferences', async () => {
    const saving = store().updateShortcut('voice_record', altK)
    expect(store().getShortcut('voice_record')).toEqual(altK)
    await saving
    expect(profile.preferences).toEqual({ theme_hint: 'keep me', keyboard_shortcuts: { voice_record: altK } })
  })

  it('keeps both of two quick changes', async () => {
    await Promise.all([
      store().updateShortcut('voice_record', altK),
      store().updateShortcut('sidebar_toggle', shiftJ),
    ])
    expect(profile.preferences).toEqual({
      theme_hint: 'keep me',
      keyboard_shortcuts: { voice_record: altK, sidebar_toggle: shiftJ },
    })
    expect(store().shortcuts).toEqual({ voice_record: altK, sidebar_toggle: shiftJ })
  })

  it('rolls back only the failed change when the first of two fails', async () => {
    profile.failWrites = [true, false]
    const first = store().updateShortcut('voice_record', altK)
    const second = store().updateShortcut('sidebar_toggle', shiftJ)
    await expect(first).rejects.toMatchObject({ message: 'permission denied' })
    await second
    expect(store().shortcuts).toEqual({ sidebar_toggle: shiftJ })
    expect(profile.preferences).toEqual({
      theme_hint: 'keep me',
      keyboard_shortcuts: { sidebar_toggle: shiftJ },
    })
  })

  it('rolls back only the failed change when the second of two fails', async () => {
    profile.failWrites = [false, true]
    const first = store().updateShortcut('voice_record', altK)
    const second = store().updateShortcut('sidebar_toggle', shiftJ)
    await first
    await expect(second).rejects.toMatchObject({ message: 'permission denied' })
    expect(store().shortcuts).toEqual({ voice_record: altK })
    expect(profile.preferences).toMatchObject({ keyboard_shortcuts: { voice_record: altK } })
  })

  it('leaves the previous binding in force when the profile read fails', async () => {
    await store().updateShortcut('voice_record', altK)
    profile.failReads = 1
    await expect(store().updateShortcut('voice_record', shiftJ)).rejects.toMatchObject({
      message: 'connection reset',
    })
    expect(store().getShortcut('voice_record')).toEqual(altK)
  })

  it('does not undo a later change to the same action when an earlier write fails', async () => {
    profile.failWrites = [true, false]
    const first = store().updateShortcut('voice_record', altK)
    const second = store().updateShortcut('voice_record', shiftJ)
    await expect(first).rejects.toThrow('permission denied')
    await second
    expect(store().getShortcut('voice_record')).toEqual(shiftJ)
  })

  it('resetting the last override writes an empty object', async () => {
    await store().updateShortcut('voice_record', altK)
    await store().resetShortcut('voice_record')
    expect(profile.preferences).toEqual({ theme_hint: 'keep me', keyboard_shortcuts: {} })
  })

  it('a failed reset of everything restores every override', async () => {
    await store().updateShortcut('voice_record', altK)
    await store().updateShortcut('sidebar_toggle', shiftJ)
    profile.failWrites = [true]
    await expect(store().resetAllShortcuts()).rejects.toThrow('permission denied')
    expect(store().shortcuts).toEqual({ voice_record: altK, sidebar_toggle: shiftJ })
  })
})

describe('conflicts and matching', () => {
  it('names the other action with the same effective binding', () => {
    const altM: ShortcutBinding = { key: 'm', modifiers: { alt: true } }
    expect(store().checkConflict(altM, 'voice_transcript')).toBe('voice_record')
    expect(store().checkConflict(altM, 'voice_record')).toBeNull()
  })

  it('matches a key press against the effective binding', async () => {
    await store().updateShortcut('sidebar_toggle', shiftJ)
    const press = { key: 'J', ctrlKey: false, altKey: false, shiftKey: true, metaKey: false }
    expect(store().matchesShortcut(press, 'sidebar_toggle')).toBe(true)
    expect(store().matchesShortcut(press, 'voice_record')).toBe(false)
  })

  it('clearing the store forgets the user and the overrides', async () => {
    await store().updateShortcut('voice_record', altK)
    store().clearStore()
    expect(store()).toMatchObject({ shortcuts: {}, userId: null, isInitialized: false })
  })
})
