import { QueryClient, QueryClientProvider } from '@tanstack/react-query'
import { act, configure, renderHook, waitFor } from '@testing-library/react'
import type { ReactNode } from 'react'
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest'
import { startLocalBackend, type LocalBackend } from '@/test/local-backend'

// Profile reads and writes go through the local backend, which a busy machine can slow well past
// the usual second.
configure({ asyncUtilTimeout: 15_000 })

let local: LocalBackend

beforeAll(async () => {
  local = await startLocalBackend()
})

afterAll(async () => {
  await local?.stop()
})

/** A fresh page signed in as a new user whose profile holds the given language. */
async function signedInPage(language: string | null) {
  vi.resetModules()
  localStorage.clear()
  vi.stubEnv('VITE_BACKEND_URL', local.backend.url)
  vi.stubEnv('VITE_PUBLISHABLE_KEY', local.backend.publishableKey)
  const email = `lang${Date.now()}${Math.random().toString(36).slice(2, 6)}@example.com`
  const { user } = await local.backend.createUser({ email, password: 'secret123' })
  await local.backend.sql(`update public.kb_profiles set language = $1 where id = $2`, [language, user.id])

  const { useAuthStore } = await import('@/stores/auth-store')
  const { useLanguageStore } = await import('@/stores/language-store')
  const { useUserLanguageSync } = await import('./useUserLanguageSync')
  await useAuthStore.getState().signIn(email, 'secret123')

  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } })
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>
  )
  const hook = renderHook(() => useUserLanguageSync(), { wrapper })
  const storedLanguage = async () =>
    (
      await local.backend.sql<{ language: string | null }>(
        `select language from public.kb_profiles where id = $1`,
        [user.id],
      )
    )[0]?.language
  return { hook, useLanguageStore, storedLanguage }
}

describe('the profile language', () => {
  it('replaces the browser language once it has loaded', async () => {
    const { hook, useLanguageStore } = await signedInPage('fr')
    await waitFor(() => expect(hook.result.current.isLoading).toBe(false))
    await waitFor(() => expect(useLanguageStore.getState().language).toBe('fr'))
    expect(document.documentElement.lang).toBe('fr')
  })

  it('leaves the language alone when the profile has none', async () => {
    const { hook, useLanguageStore } = await signedInPage(null)
    useLanguageStore.getState().setLanguage('ar')
    await waitFor(() => expect(hook.result.current.isLoading).toBe(false))
    expect(useLanguageStore.getState().language).toBe('ar')
  })

  it('switches at once on a change, saves it, and never switches back', async () => {
    const { hook, useLanguageStore, storedLanguage } = await signedInPage('fr')
    await waitFor(() => expect(useLanguageStore.getState().language).toBe('fr'))

    act(() => hook.result.current.updateLanguage('ar'))
    expect(document.documentElement.dir).toBe('rtl')
    await waitFor(async () => expect(await storedLanguage()).toBe('ar'))
    await waitFor(() => expect(hook.result.current.isSaving).toBe(false))
    expect(hook.result.current.error).toBeNull()

    hook.rerender()
    expect(useLanguageStore.getState().language).toBe('ar')
  })
})
