import { QueryClient, QueryClientProvider } from '@tanstack/react-query'
import { renderHook, waitFor } from '@testing-library/react'
import type { ReactNode } from 'react'
import { beforeEach, describe, expect, it, vi } from 'vitest'
import { useAuthStore, type AuthUser } from '@/stores/auth-store'

// Each awaited query is one read; `rows` are the member rows the row rules let the caller see.
const calls = vi.hoisted(() => ({ reads: 0, rows: [] as { id: string; user_id: string }[] }))
vi.mock('@/lib/backend-client', () => {
  const answer = () => {
    calls.reads++
    return { data: calls.rows, error: null }
  }
  const query = {
    select: () => query,
    eq: () => query,
    maybeSingle: async () => ({ ...answer(), data: calls.rows[0] ?? null }),
    then: (done: (value: unknown) => unknown) => Promise.resolve(answer()).then(done),
  }
  return { backendClient: { from: () => query } }
})
const toastError = vi.hoisted(() => vi.fn())
vi.mock('sonner', () => ({ toast: { error: toastError } }))

const { useWorkspaceMembers } = await import('./workspace-members')

const renderMembers = () => {
  // The cache retries failures by default; a refusal must not be retried or toasted again.
  const cache = new QueryClient({ defaultOptions: { queries: { retryDelay: 1 } } })
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={cache}>{children}</QueryClientProvider>
  )
  return renderHook(() => useWorkspaceMembers('w1'), { wrapper })
}

describe('members of a workspace', () => {
  beforeEach(() => {
    calls.reads = 0
    calls.rows = []
    toastError.mockClear()
    useAuthStore.setState({ user: { id: 'u1' } as AuthUser })
  })

  it('are read in one request for a member, however many there are', async () => {
    calls.rows = [
      { id: 'm1', user_id: 'u2' },
      { id: 'm2', user_id: 'u1' },
    ]
    const { result } = renderMembers()
    await waitFor(() => expect(result.current.isSuccess).toBe(true))
    expect(result.current.data).toHaveLength(2)
    expect(calls.reads).toBe(1)
  })

  it('fail at once for an outsider with one "Access denied" toast, however often rendered', async () => {
    const { result, rerender } = renderMembers()
    await waitFor(() => expect(result.current.isError).toBe(true))
    rerender()
    rerender()

    expect(result.current.error?.message).toBe('You do not have access to this workspace')
    expect(calls.reads).toBe(1)
    expect(toastError).toHaveBeenCalledTimes(1)
    expect(toastError).toHaveBeenCalledWith('Access denied', {
      id: 'workspace-access-denied-w1',
      description: 'You are not a member of this workspace',
    })
  })
})
