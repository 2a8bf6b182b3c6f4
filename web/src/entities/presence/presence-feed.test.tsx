import '@/lib/i18n'
import { QueryClient, QueryClientProvider } from '@tanstack/react-query'
import { act, render, screen, waitFor } from '@testing-library/react'
import { beforeEach, describe, expect, it, vi } from 'vitest'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import { useAuthStore, type AuthUser } from '@/stores/auth-store'
import { presenceKeys, type PresenceMap, type PresenceRow } from './presence-map'

type Change =
  { eventType: 'INSERT' | 'UPDATE'; new: PresenceRow } | { eventType: 'DELETE'; old: { user_id: string } }

// The backend as the feed sees it: the table's rows, the tasks' titles and one realtime channel.
const backend = vi.hoisted(() => ({
  rows: [] as unknown[],
  tableReads: 0,
  taskReads: [] as string[],
  onChange: null as ((change: unknown) => void) | null,
  onStatus: null as ((status: string) => void) | null,
}))
vi.mock('@/lib/backend-client', () => {
  const table = {
    select: () => table,
    then: (resolve: (answer: unknown) => void) => {
      backend.tableReads++
      resolve({ data: backend.rows, error: null })
    },
  }
  const tasks = (id = '') => ({
    select: () => tasks(id),
    eq: (_column: string, value: string) => tasks(value),
    maybeSingle: async () => {
      backend.taskReads.push(id)
      return { data: { id, title: `Task ${id}` }, error: null }
    },
  })
  const channel = {
    on: (_type: string, _filter: unknown, handler: (change: unknown) => void) => {
      backend.onChange = handler
      return channel
    },
    subscribe: (callback: (status: string) => void) => {
      backend.onStatus = callback
      return channel
    },
  }
  return {
    backendClient: {
      from: (name: string) => (name === 'kb_tasks' ? tasks() : table),
      channel: () => channel,
      removeChannel: async () => 'ok',
    },
  }
})

const written = (userId: string, isOnline: boolean, taskId: string | null = null): PresenceRow => ({
  user_id: userId,
  workspace_id: 'w',
  is_online: isOnline,
  current_task_id: taskId,
  last_seen_at: new Date().toISOString(),
})

const onlineDots = () =>
  screen.getAllByRole('img').filter((dot) => dot.getAttribute('aria-label') === 'Online').length
const send = (change: Change) => act(() => backend.onChange?.(change))

describe('the presence feed', () => {
  beforeEach(() => {
    backend.rows = [{ ...written('u1', true), kb_tasks: null }]
    backend.tableReads = 0
    backend.taskReads = []
    useAuthStore.setState({ user: { id: 'me' } as AuthUser })
  })

  it('patches joins, heartbeats, leaves and task changes in from the events, reading the table only on each join of the channel', async () => {
    const cache = new QueryClient()
    const { unmount } = render(
      <QueryClientProvider client={cache}>
        {['u1', 'u2', 'u3'].map((id) => (
          <UserAvatar key={id} userId={id} fallback="AB" size="sm" />
        ))}
      </QueryClientProvider>,
    )
    await waitFor(() => expect(onlineDots()).toBe(1))
    act(() => backend.onStatus?.('SUBSCRIBED'))
    await waitFor(() => expect(backend.tableReads).toBe(2))

    send({ eventType: 'INSERT', new: written('u2', true) })
    send({ eventType: 'INSERT', new: written('u3', true, 't1') })
    for (let beat = 0; beat < 20; beat++) send({ eventType: 'UPDATE', new: written('u3', true, 't1') })
    await waitFor(() => expect(onlineDots()).toBe(3))
    const tasks = () => cache.getQueryData<PresenceMap>(presenceKeys.shared)?.get('u3')?.kb_tasks
    await waitFor(() => expect(tasks()).toEqual({ id: 't1', title: 'Task t1' }))
    expect(backend.taskReads).toEqual(['t1'])

    send({ eventType: 'UPDATE', new: written('u1', false) })
    send({ eventType: 'DELETE', old: { user_id: 'u2' } })
    await waitFor(() => expect(onlineDots()).toBe(1))
    expect(backend.tableReads).toBe(2)

    // Back after the connection dropped: what changed meanwhile comes with one read of the table.
    backend.rows = [{ ...written('u2', true), kb_tasks: null }]
    act(() => backend.onStatus?.('SUBSCRIBED'))
    await waitFor(() => expect(backend.tableReads).toBe(3))
    await waitFor(() => expect(onlineDots()).toBe(1))
    expect(cache.getQueryData<PresenceMap>(presenceKeys.shared)?.has('u3')).toBe(false)
    unmount()
  })
})
