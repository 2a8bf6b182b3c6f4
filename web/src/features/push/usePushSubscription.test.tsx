import { QueryClient, QueryClientProvider } from '@tanstack/react-query'
import { act, renderHook, waitFor } from '@testing-library/react'
import type { ReactNode } from 'react'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { backendClient } from '@/lib/backend-client'
import { useAuthStore } from '@/stores/auth-store'
import { PUSH_NOT_AVAILABLE, usePushSubscription } from './usePushSubscription'

vi.mock('@/lib/backend-client', () => ({ backendClient: { from: vi.fn() } }))

/** A table reader and remover that records the filters each call was given. */
function fakeTable(row: unknown) {
  const filters: [string, unknown][] = []
  const chain = {
    select: () => chain,
    delete: () => chain,
    eq: (column: string, value: unknown) => {
      filters.push([column, value])
      return chain
    },
    single: async () =>
      row ? { data: row, error: null } : { data: null, error: { code: 'PGRST116', message: 'none' } },
    then: (resolve: (answer: { error: null }) => void) => resolve({ error: null }),
  }
  vi.mocked(backendClient.from).mockReturnValue(chain as never)
  return filters
}

function installWorker(subscription: { endpoint: string; unsubscribe: () => Promise<boolean> } | null) {
  const registration = Object.assign(new EventTarget(), {
    scope: 'http://app/',
    installing: null,
    pushManager: { getSubscription: vi.fn(async () => subscription) },
  })
  const container = Object.assign(new EventTarget(), {
    register: vi.fn(async () => registration),
    ready: Promise.resolve(),
    controller: null,
  })
  Object.defineProperty(navigator, 'serviceWorker', { value: container, configurable: true })
}

function wrapper({ children }: { children: ReactNode }) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } })
  return <QueryClientProvider client={client}>{children}</QueryClientProvider>
}

beforeEach(() => {
  for (const level of ['info', 'warn', 'error'] as const)
    vi.spyOn(console, level).mockImplementation(() => {})
})
afterEach(() => {
  delete (navigator as { serviceWorker?: unknown }).serviceWorker
  delete window.__SHELL_INTERNALS__
  useAuthStore.setState({ user: null })
  vi.clearAllMocks()
})

describe('usePushSubscription', () => {
  it('reports push as unsupported, and subscribing always fails', async () => {
    installWorker(null)
    const { result } = renderHook(() => usePushSubscription(), { wrapper })
    expect(result.current).toMatchObject({ isSupported: false, isReady: false, isSubscribed: false })
    await act(() => expect(result.current.subscribe()).rejects.toThrow(PUSH_NOT_AVAILABLE))
    expect(result.current.error?.message).toBe(PUSH_NOT_AVAILABLE)
    expect(console.warn).toHaveBeenCalledWith('[Push] VAPID public key not configured')
  })

  it('is unsupported inside the shell, where no worker is registered', async () => {
    window.__SHELL_INTERNALS__ = {} as never
    installWorker(null)
    const { result } = renderHook(() => usePushSubscription(), { wrapper })
    expect(result.current.isSupported).toBe(false)
    await act(() => expect(result.current.unsubscribe()).rejects.toThrow(PUSH_NOT_AVAILABLE))
  })

  it("sees the browser's subscription and removes it there and from the user's rows", async () => {
    useAuthStore.setState({ user: { id: 'user-1' } as never })
    const held = { endpoint: 'https://push.example/abc', unsubscribe: vi.fn(async () => true) }
    installWorker(held)
    const filters = fakeTable({ id: 'row-1', endpoint: held.endpoint })
    const { result } = renderHook(() => usePushSubscription(), { wrapper })
    await waitFor(() => expect(result.current.isSubscribed).toBe(true))
    filters.length = 0
    await act(() => result.current.unsubscribe())
    expect(held.unsubscribe).toHaveBeenCalled()
    expect(filters).toEqual(
      expect.arrayContaining([
        ['user_id', 'user-1'],
        ['endpoint', 'https://push.example/abc'],
      ]),
    )
    expect(result.current.isSubscribed).toBe(false)
  })
})
