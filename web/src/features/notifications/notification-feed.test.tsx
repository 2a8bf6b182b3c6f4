import { QueryClient, QueryClientProvider } from '@tanstack/react-query'
import { act, cleanup, renderHook, waitFor } from '@testing-library/react'
import type { ReactNode } from 'react'
import { toast } from 'sonner'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { TableChangeListener } from '@/lib/realtime-channels'
import type { ShellInternals } from '@/shell/bridge'
import { useAuthStore, type AuthUser } from '@/stores/auth-store'
import {
  DESKTOP_NOTIFICATIONS_ENABLED_KEY,
  useDesktopNotificationSwitch,
} from '@/stores/desktop-notifications'
import { useNotificationRealtime } from './useNotificationRealtime'
import { useUnreadBadge } from './useUnreadBadge'
import '@/lib/i18n'

const feed = vi.hoisted(() => ({ listener: null as TableChangeListener | null, name: '', filter: '' }))
vi.mock('@/lib/realtime-channels', () => ({
  followTableChanges: (name: string, bindings: { filter: string }[], listener: TableChangeListener) => {
    Object.assign(feed, { name, filter: bindings[0]?.filter, listener })
    return () => (feed.listener = null)
  },
}))
const opened = vi.hoisted(() => vi.fn(async () => {}))
vi.mock('./useOpenNotification', () => ({ useOpenNotification: () => opened }))
const counts = vi.hoisted(() => ({ unread: 0 }))
vi.mock('@/entities/notification/notification-queries', () => ({
  useUnreadNotificationCount: () => ({ data: counts.unread }),
}))

/** The shell's bridge, answering the notification and window commands and recording them. */
function installShell() {
  const invoke = vi.fn(async (command: string, _args?: Record<string, unknown>): Promise<unknown> => {
    if (command === 'plugin:notification|is_permission_granted') return true
    return null
  })
  window.__SHELL_INTERNALS__ = { invoke, transformCallback: () => 1 } as ShellInternals
  const notices = () =>
    invoke.mock.calls
      .filter(([command]) => command === 'plugin:notification|notify')
      .map(([, args]) => args?.options)
  const badges = () =>
    invoke.mock.calls
      .filter(([command]) => command === 'plugin:window|set_badge_count')
      .map(([, args]) => args?.value)
  return { invoke, notices, badges }
}

const row = (fields: Record<string, unknown>) => ({
  id: `n-${Math.random()}`,
  user_id: 'me',
  type: 'mention',
  title: 'Ben mentioned you in #general',
  body: 'hi @ada',
  channel_id: null,
  task_id: null,
  flow_id: null,
  workspace_id: null,
  is_read: false,
  ...fields,
})
const insert = (fields: Record<string, unknown>) =>
  act(() => feed.listener?.(0, { eventType: 'INSERT', new: row(fields), old: {} } as never))

function mount() {
  const cache = new QueryClient()
  const invalidations = vi.spyOn(cache, 'invalidateQueries')
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={cache}>{children}</QueryClientProvider>
  )
  const hook = renderHook(() => useNotificationRealtime(), { wrapper })
  return { hook, invalidations }
}

beforeEach(() => {
  localStorage.clear()
  useDesktopNotificationSwitch.setState({ enabled: true })
  useAuthStore.setState({ user: { id: 'me', email: 'me@example.test' } as AuthUser })
})
afterEach(() => {
  cleanup()
  delete window.__SHELL_INTERNALS__
  vi.useRealTimers()
})

describe('the notification feed', () => {
  it("follows only the user's own rows", () => {
    mount()
    expect([feed.name, feed.filter]).toEqual(['notifications:me', 'user_id=eq.me'])
  })

  it('announces a mention with a toast and its "View", and a desktop notice in the shell', async () => {
    const shell = installShell()
    const info = vi.spyOn(toast, 'info')
    mount()
    await insert({ channel_id: 'c1' })
    expect(info).toHaveBeenCalledWith('Ben mentioned you in #general', {
      description: 'hi @ada',
      icon: '💬',
      action: { label: 'View', onClick: expect.any(Function) },
    })
    const view = info.mock.calls[0]?.[1]?.action as unknown as { onClick: () => void }
    view.onClick()
    expect(opened).toHaveBeenCalledWith(expect.objectContaining({ channel_id: 'c1' }))
    await waitFor(() =>
      expect(shell.notices()).toEqual([{ title: 'Ben mentioned you in #general', body: 'hi @ada' }]),
    )
  })

  it('gives a direct message a desktop notice but no toast, and an assignment without a target no "View"', async () => {
    const shell = installShell()
    const info = vi.spyOn(toast, 'info')
    mount()
    await insert({ type: 'dm', title: 'New message from Ben', body: null, channel_id: 'c1' })
    await insert({ type: 'task_assigned', title: 'Ben assigned you a task', body: 'Ship it' })
    expect(info).toHaveBeenCalledTimes(1)
    expect(info).toHaveBeenCalledWith('Ben assigned you a task', {
      description: 'Ship it',
      icon: '📋',
      action: undefined,
    })
    await waitFor(() =>
      expect(shell.notices()).toEqual([
        { title: 'New message from Ben' },
        { title: 'Ben assigned you a task', body: 'Ship it' },
      ]),
    )
  })

  it('stops desktop notices as soon as the shared switch is turned off, and stores it', async () => {
    const shell = installShell()
    mount()
    await waitFor(() =>
      expect(shell.invoke).toHaveBeenCalledWith('plugin:notification|is_permission_granted', {}),
    )
    act(() => useDesktopNotificationSwitch.getState().setEnabled(false))
    expect(localStorage.getItem(DESKTOP_NOTIFICATIONS_ENABLED_KEY)).toBe('false')
    await insert({ channel_id: 'c1' })
    act(() => useDesktopNotificationSwitch.getState().setEnabled(true))
    await insert({ title: 'Second', body: null })
    await waitFor(() => expect(shell.notices()).toEqual([{ title: 'Second' }]))
  })

  it('outside the shell shows toasts only', async () => {
    const info = vi.spyOn(toast, 'info')
    const warn = vi.spyOn(console, 'warn')
    mount()
    await insert({ type: 'dm', channel_id: 'c1' })
    await insert({})
    expect(info).toHaveBeenCalledTimes(1)
    expect(warn).not.toHaveBeenCalled()
  })

  it('refreshes the four keys once per quarter second however many rows arrive', async () => {
    vi.useFakeTimers()
    const { invalidations } = mount()
    for (let i = 0; i < 100; i++) await insert({ type: 'dm' })
    expect(invalidations.mock.calls.map(([filters]) => filters?.queryKey)).toEqual([
      ['notifications', 'list', 'me'],
      ['notifications', 'unread', 'me'],
      ['notifications', 'unread-no-dm', 'me'],
      ['notifications', 'dm-counts', 'me'],
    ])
    await act(() => vi.advanceTimersByTimeAsync(250))
    expect(invalidations).toHaveBeenCalledTimes(8)
    await act(() => vi.advanceTimersByTimeAsync(1000))
    expect(invalidations).toHaveBeenCalledTimes(8)
  })
})

describe('the window badge', () => {
  it('follows the unread count in the shell and is cleared at unmount', async () => {
    const shell = installShell()
    counts.unread = 3
    const hook = renderHook(() => useUnreadBadge())
    await waitFor(() => expect(shell.badges()).toEqual([3]))
    counts.unread = 0
    hook.rerender()
    hook.unmount()
    await waitFor(() => expect(shell.badges()).toEqual([3, undefined, undefined]))
  })
})
