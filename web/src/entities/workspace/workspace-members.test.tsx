import { QueryClient, QueryClientProvider } from '@tanstack/react-query'
import { renderHook, waitFor } from '@testing-library/react'
import type { ReactNode } from 'react'
import { beforeEach, describe, expect, it, vi } from 'vitest'
import { useAuthStore, type AuthUser } from '@/stores/auth-store'

// The membership check finds no row: the caller is not a member of the workspace.
const calls = vi.hoisted(() => ({ reads: 0 }))
vi.mock('@/lib/backend-client', () => {
  const query = {
    select: () => query,
    eq: () => query,
    maybeSingle: async () => {
      calls.reads++
      return { data: null, error: null }
    },
  }
  return { backendClient: { from: () => query } }
})
const toastError = vi.hoisted(() => vi.fn())
vi.mock('sonner', () => ({ toast: { error: toastError } }))

const { useWorkspaceMembers } = await import('./workspace-members')

describe('members of a workspace the caller does not belong to', () => {
  beforeEach(() => {
    calls.reads = 0
    toastError.mockClear()
    useAuthStore.setState({ user: { id: 'u1' } as AuthUser })
  })

  it('fails at once with one "Access denied" toast, however often it is rendered', async () => {
    // The cache retries failures by default; a refusal must not be retried or toasted again.
    const cache = new QueryClient({ defaultOptions: { queries: { retryDelay: 1 } } })
    const wrapper = ({ children }: { children: ReactNode }) => (
      <QueryClientProvider client={cache}>{children}</QueryClientProvider>
    )
    const { result, rerender } = renderHook(() => useWorkspaceMembers('w1'), { wrapper })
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
