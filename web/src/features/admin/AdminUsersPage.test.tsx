import { QueryClient, QueryClientProvider } from '@tanstack/react-query'
import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react'
import userEvent from '@testing-library/user-event'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { superAdminKeys } from '@/entities/super-admin/super-admin-keys'
import { backendClient } from '@/lib/backend-client'
import { useAuthStore } from '@/stores/auth-store'
import { AdminUsersPage } from './AdminUsersPage'
import type { AdminUserRow } from './admin-types'
import '@/lib/i18n'

vi.mock('@/lib/backend-client', () => ({ backendClient: { rpc: vi.fn() } }))
vi.mock('sonner', () => ({ toast: { success: vi.fn(), error: vi.fn() } }))

const ME = 'me-0000'

const row = (n: number, extra: Partial<AdminUserRow> = {}): AdminUserRow => ({
  id: `user-${n}`,
  full_name: `Person ${String(n).padStart(3, '0')}`,
  username: null,
  email: `p${n}@example.test`,
  avatar_url: null,
  is_super_admin: false,
  workspace_count: 1,
  total_time_logged: 7199,
  ...extra,
})

/** A platform of `total` users, the first the signed-in super admin, answered page by page. */
function platform(total: number) {
  const users = [
    row(0, { id: ME, full_name: 'Me Myself', is_super_admin: true }),
    ...Array.from({ length: total - 1 }, (_, i) => row(i + 1)),
  ]
  vi.mocked(backendClient.rpc).mockImplementation(((name: string, args: Record<string, unknown>) => {
    if (name === 'get_users_count_admin') return Promise.resolve({ data: users.length, error: null })
    const offset = args.p_offset as number
    return Promise.resolve({ data: users.slice(offset, offset + (args.p_limit as number)), error: null })
  }) as never)
}

function renderPage() {
  const cache = new QueryClient({ defaultOptions: { queries: { retry: false } } })
  cache.setQueryData(superAdminKeys.status(), true)
  cache.setQueryDefaults(superAdminKeys.status(), { staleTime: Infinity })
  render(
    <QueryClientProvider client={cache}>
      <AdminUsersPage />
    </QueryClientProvider>,
  )
  return cache
}

const listCalls = () =>
  vi.mocked(backendClient.rpc).mock.calls.filter(([name]) => name === 'get_all_users_admin')

beforeEach(() => useAuthStore.setState({ user: { id: ME } as never }))
afterEach(() => {
  useAuthStore.setState({ user: null })
  vi.clearAllMocks()
})

describe('the users page', () => {
  it('pages 120 users in three pages, asking page 3 from offset 100', async () => {
    platform(120)
    renderPage()
    await screen.findByText('Page 1 of 3')
    expect(screen.getByText('120 users')).toBeVisible()
    await userEvent.click(screen.getByRole('button', { name: 'Next' }))
    await userEvent.click(await screen.findByRole('button', { name: 'Next' }))
    await screen.findByText('Page 3 of 3')
    expect(listCalls().at(-1)?.[1]).toEqual({ p_limit: 50, p_offset: 100, p_search: null })
    expect(screen.getByRole('button', { name: 'Next' })).toBeDisabled()
    expect(document.querySelectorAll('tbody tr[data-user-id]')).toHaveLength(20)
  })

  it('keeps the own row from being demoted or deleted', async () => {
    platform(3)
    renderPage()
    const own = (await screen.findByText('Me Myself')).closest('tr')!
    expect(within(own).getByRole('switch', { name: 'Remove super admin' })).toBeDisabled()
    await userEvent.click(within(own).getByRole('button', { name: 'Actions for Me Myself' }))
    expect(screen.queryByRole('menuitem', { name: 'Delete User' })).toBeNull()
    await userEvent.keyboard('{Escape}')
    const other = screen.getByText('Person 001').closest('tr')!
    expect(within(other).getByText('1h 59m')).toBeVisible()
    await userEvent.click(within(other).getByRole('button', { name: 'Actions for Person 001' }))
    expect(await screen.findByRole('menuitem', { name: 'Delete User' })).toBeVisible()
  })

  it('sends one list and one count request 300 ms after the last key of a search, on page 1', async () => {
    platform(120)
    renderPage()
    await userEvent.click(await screen.findByRole('button', { name: 'Next' }))
    await screen.findByText('Page 2 of 3')
    vi.mocked(backendClient.rpc).mockClear()
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] })
    try {
      const box = screen.getByPlaceholderText('Search by name, username, or email...')
      const wait = (ms: number) => act(async () => void vi.advanceTimersByTime(ms))
      // A key every 100 ms: each one restarts the wait.
      for (const text of ['a', 'an', 'ann']) {
        fireEvent.change(box, { target: { value: text } })
        await wait(100)
      }
      await wait(199)
      expect(backendClient.rpc).not.toHaveBeenCalled()
      await wait(1)
    } finally {
      vi.useRealTimers()
    }
    await waitFor(() => expect(listCalls()).toHaveLength(1))
    expect(listCalls()[0]?.[1]).toEqual({ p_limit: 50, p_offset: 0, p_search: 'ann' })
    const counts = vi
      .mocked(backendClient.rpc)
      .mock.calls.filter(([name]) => name === 'get_users_count_admin')
    expect(counts).toEqual([['get_users_count_admin', { p_search: 'ann' }]])
  })

  it('brings the page back into range when the count drops', async () => {
    platform(120)
    const cache = renderPage()
    await userEvent.click(await screen.findByRole('button', { name: 'Next' }))
    await userEvent.click(await screen.findByRole('button', { name: 'Next' }))
    await screen.findByText('Page 3 of 3')
    platform(60)
    await cache.invalidateQueries({ queryKey: superAdminKeys.all })
    await screen.findByText('Page 2 of 2')
    expect(listCalls().at(-1)?.[1]).toEqual({ p_limit: 50, p_offset: 50, p_search: null })
  })
})
