// @vitest-environment node
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest'
import type { ShortcutBinding } from '@/lib/shortcuts'
import { startLocalBackend, type LocalBackend } from '@/test/local-backend'

let local: LocalBackend

beforeAll(async () => {
  local = await startLocalBackend()
})

afterAll(async () => {
  await local?.stop()
})

const altK: ShortcutBinding = { key: 'k', modifiers: { alt: true } }
const shiftJ: ShortcutBinding = { key: 'j', modifiers: { shift: true } }

/** A page's shortcut store, signed in as a new user whose profile carries another preference. */
async function signedInStore() {
  vi.resetModules()
  vi.stubGlobal('window', { location: { origin: 'http://127.0.0.1:5173' } })
  vi.stubEnv('VITE_BACKEND_URL', local.backend.url)
  vi.stubEnv('VITE_PUBLISHABLE_KEY', local.backend.publishableKey)
  const email = `keys${Date.now()}${Math.random().toString(36).slice(2, 6)}@example.com`
  const { user } = await local.backend.createUser({ email, password: 'secret123' })
  await local.backend.sql(`update public.kb_profiles set preferences = $1 where id = $2`, [
    { sidebar_width: 280 },
    user.id,
  ])
  const { backendClient } = await import('@/lib/backend-client')
  const { error } = await backendClient.auth.signInWithPassword({ email, password: 'secret123' })
  if (error) throw error
  const { useShortcutStore } = await import('./shortcut-store')
  await useShortcutStore.getState().initializeShortcuts(user.id)
  const stored = async () =>
    (
      await local.backend.sql<{ preferences: unknown }>(
        `select preferences from public.kb_profiles where id = $1`,
        [user.id],
      )
    )[0]?.preferences
  return { store: useShortcutStore, stored }
}

describe('shortcut overrides in the profile', () => {
  it('keeps both of two quick changes and the profile’s other preferences', async () => {
    const { store, stored } = await signedInStore()
    expect(store.getState()).toMatchObject({ isInitialized: true, error: null, shortcuts: {} })

    await Promise.all([
      store.getState().updateShortcut('voice_record', altK),
      store.getState().updateShortcut('sidebar_toggle', shiftJ),
    ])
    expect(await stored()).toEqual({
      sidebar_width: 280,
      keyboard_shortcuts: { voice_record: altK, sidebar_toggle: shiftJ },
    })
  })

  it('resetting the last override leaves an empty object beside the other preferences', async () => {
    const { store, stored } = await signedInStore()
    await store.getState().updateShortcut('voice_record', altK)
    await store.getState().resetShortcut('voice_record')
    expect(await stored()).toEqual({ sidebar_width: 280, keyboard_shortcuts: {} })
  })

  it('a new page of the same user loads the saved overrides', async () => {
    const { store } = await signedInStore()
    await store.getState().updateShortcut('voice_transcript', shiftJ)
    const userId = store.getState().userId ?? ''
    store.getState().clearStore()
    await store.getState().initializeShortcuts(userId)
    expect(store.getState().getShortcut('voice_transcript')).toEqual(shiftJ)
  })
})
