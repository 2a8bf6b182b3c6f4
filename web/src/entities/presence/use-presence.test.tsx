import '@/lib/i18n'
import { QueryClient, QueryClientProvider } from '@tanstack/react-query'
import { act, render, screen, waitFor } from '@testing-library/react'
import type { RealtimeChannel } from '@supabase/supabase-js'
import { afterEach, describe, expect, it, vi } from 'vitest'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import { backendClient } from '@/lib/backend-client'
import { useAuthStore, type AuthUser } from '@/stores/auth-store'
import { buildPresenceMap, presenceKeys, type PresenceEntry } from './presence-map'

const online = (user_id: string): PresenceEntry => ({
  user_id,
  workspace_id: 'w',
  is_online: true,
  current_task_id: null,
  last_seen_at: new Date().toISOString(),
  kb_tasks: null,
})

const dots = () => screen.getAllByRole('img').map((dot) => dot.getAttribute('aria-label'))
const shownOnline = () => dots().filter((label) => label === 'Online').length

// Nobody is signed in, so nothing is fetched: the avatars read the map put in the cache.
describe('avatars with a presence dot', () => {
  it('follow the shared map through one observer however many are drawn, also after the cache is emptied', async () => {
    const cache = new QueryClient()
    const people = Array.from({ length: 40 }, (_, i) => `u${i % 4}`)
    const { unmount } = render(
      <QueryClientProvider client={cache}>
        {people.map((id, i) => (
          <UserAvatar key={i} userId={id} fallback="AB" size="sm" />
        ))}
      </QueryClientProvider>,
    )
    const query = () => cache.getQueryCache().find({ queryKey: presenceKeys.shared })
    expect(dots().every((label) => label === 'Offline')).toBe(true)

    act(() => void cache.setQueryData(presenceKeys.shared, buildPresenceMap([online('u1')], Date.now())))
    await waitFor(() => expect(shownOnline()).toBe(10))
    expect(query()?.getObserversCount()).toBe(1)

    // Another person signing in empties the cache; the next map reaches the avatars all the same.
    act(() => cache.clear())
    await waitFor(() => expect(query()?.getObserversCount()).toBe(1))
    act(() => {
      cache.setQueryData(presenceKeys.shared, buildPresenceMap([online('u2'), online('u3')], Date.now()))
    })
    await waitFor(() => expect(shownOnline()).toBe(20))

    unmount()
    expect(query()?.getObserversCount()).toBe(0)
  })
})

describe('the presence feed of the avatars', () => {
  afterEach(() => {
    useAuthStore.setState({ user: null })
    vi.useRealTimers()
  })

  it('is joined once after the task that draws them and left with the last avatar', () => {
    vi.useFakeTimers()
    const made: string[] = []
    const removed: unknown[] = []
    vi.spyOn(backendClient, 'channel').mockImplementation((name: string) => {
      made.push(name)
      const channel = { on: () => channel, subscribe: () => channel } as unknown as RealtimeChannel
      return channel
    })
    vi.spyOn(backendClient, 'removeChannel').mockImplementation(async (channel) => {
      removed.push(channel)
      return 'ok'
    })
    useAuthStore.setState({ user: { id: 'a', email: 'a@example.test' } as AuthUser })
    const cache = new QueryClient({ defaultOptions: { queries: { retry: false, enabled: false } } })
    const { unmount } = render(
      <QueryClientProvider client={cache}>
        {['a', 'b', 'c'].map((id) => (
          <UserAvatar key={id} userId={id} fallback="AB" size="sm" />
        ))}
      </QueryClientProvider>,
    )
    expect(made).toEqual([])
    // Another person signs in before the feed was joined: it is joined once, for them.
    act(() => useAuthStore.setState({ user: { id: 'b', email: 'b@example.test' } as AuthUser }))
    act(() => void vi.advanceTimersByTime(1))
    expect(made).toEqual(['presence:all'])
    unmount()
    expect(removed).toHaveLength(1)
  })
})
