import '@/lib/i18n'
import { QueryClient, QueryClientProvider } from '@tanstack/react-query'
import { act, render, screen, waitFor } from '@testing-library/react'
import { describe, expect, it, vi } from 'vitest'
import { UserAvatar } from './UserAvatar'
import { useAuthStore, type AuthUser } from '@/stores/auth-store'

// The realtime client as it behaves over a slow link: it keeps one channel per name and hands that
// channel to anyone asking for the name until the server has confirmed its leave, which happens
// when the test says so. Only channels still in the client hear the server's changes.
const realtime = vi.hoisted(() => {
  interface FakeChannel {
    name: string
    onChange: ((change: unknown) => void) | null
    subscribed: boolean
  }
  const channels: FakeChannel[] = []
  const leaves: (() => void)[] = []
  return {
    channels,
    channel(name: string) {
      const known = channels.find((channel) => channel.name === name)
      if (known) return known
      const made: FakeChannel = { name, onChange: null, subscribed: false }
      channels.push(made)
      return made
    },
    leave(channel: FakeChannel): Promise<string> {
      return new Promise((resolve) =>
        leaves.push(() => {
          channels.splice(channels.indexOf(channel), 1)
          resolve('ok')
        }),
      )
    },
    confirmLeaves() {
      for (const confirm of leaves.splice(0)) confirm()
    },
    send(change: unknown) {
      for (const channel of channels) if (channel.subscribed) channel.onChange?.(change)
    },
  }
})

vi.mock('@/lib/backend-client', () => {
  const table = {
    select: () => table,
    then: (resolve: (answer: unknown) => void) => resolve({ data: [], error: null }),
  }
  const wrap = (channel: ReturnType<typeof realtime.channel>) => {
    const api = {
      on: (_type: string, _filter: unknown, handler: (change: unknown) => void) => {
        channel.onChange = handler
        return api
      },
      subscribe: () => {
        channel.subscribed = true
        return api
      },
      unsubscribe: () => realtime.leave(channel),
      channel,
    }
    return api
  }
  return {
    backendClient: {
      from: () => table,
      channel: (name: string) => wrap(realtime.channel(name)),
      removeChannel: (api: ReturnType<typeof wrap>) => realtime.leave(api.channel),
    },
  }
})

const online = (userId: string) => ({
  eventType: 'UPDATE',
  new: {
    user_id: userId,
    workspace_id: 'w',
    is_online: true,
    current_task_id: null,
    last_seen_at: new Date().toISOString(),
  },
})

describe('the presence feed across a navigation', () => {
  it('keeps flowing when every avatar is replaced before the old channel has finished leaving', async () => {
    useAuthStore.setState({ user: { id: 'me' } as AuthUser })
    const cache = new QueryClient()
    const page = (view: string) => (
      <QueryClientProvider client={cache}>
        <UserAvatar key={view} userId="bea" fallback="BE" />
      </QueryClientProvider>
    )
    const view = render(page('board'))
    await waitFor(() => expect(realtime.channels.some((channel) => channel.subscribed)).toBe(true))

    view.rerender(page('channel'))
    // The replacing avatar asks for the channel on its next task, while the old one is still leaving.
    await act(() => new Promise((resolve) => setTimeout(resolve, 10)))
    act(() => realtime.confirmLeaves())

    await waitFor(() => expect(realtime.channels.some((channel) => channel.subscribed)).toBe(true))
    act(() => realtime.send(online('bea')))
    await waitFor(() => expect(screen.getByRole('img', { name: 'Online' })).toBeTruthy())
    view.unmount()
  })
})
