import { act, configure, renderHook, waitFor } from '@testing-library/react'
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest'
import { startLocalBackend, type LocalBackend } from '@/test/local-backend'
import { signedInFlowPage } from '@/test/signed-in-flow-page'

configure({ asyncUtilTimeout: 15_000 })
vi.setConfig({ testTimeout: 90_000 })

let local: LocalBackend

beforeAll(async () => {
  local = await startLocalBackend()
})
afterAll(async () => local?.stop())

/**
 * A signed-in person with two conversations: three unread direct messages in the first, one in
 * the second and a read one; two unread mentions and an unread assignment, older than a run of 55
 * newer direct messages in the second conversation that are already read. Someone else has a row too.
 */
async function pageWithRows() {
  const page = await signedInFlowPage(local)
  const conversation = async () =>
    (
      await page.sql<{ id: string }>(
        `insert into kb_channels (name, channel_type, is_private) values ('Group', 'group_dm', true) returning id`,
      )
    )[0]?.id ?? ''
  const first = await conversation()
  const second = await conversation()
  const { user: other } = await local.backend.createUser({
    email: `other${Date.now()}@example.com`,
    password: 'secret123',
  })
  const row = (user: string, type: string, channel: string | null, read: boolean, minutesAgo: number) =>
    page.sql(
      `insert into kb_notifications (user_id, actor_id, type, title, channel_id, is_read, created_at)
       values ($1, $6, $2, $2 || ' row', $3, $4, now() - make_interval(mins => $5))`,
      [user, type, channel, read, minutesAgo, page.userId],
    )
  for (let i = 0; i < 3; i++) await row(page.userId, 'dm', first, false, 100 + i)
  await row(page.userId, 'dm', second, false, 110)
  await row(page.userId, 'dm', first, true, 120)
  await row(page.userId, 'mention', first, false, 130)
  await row(page.userId, 'mention', null, false, 131)
  await row(page.userId, 'task_assigned', null, false, 132)
  await page.sql(
    `insert into kb_notifications (user_id, type, title, channel_id, is_read)
     select $1, 'dm', 'newer', $2, true from generate_series(1, 55)`,
    [page.userId, second],
  )
  await row(other.id, 'mention', null, false, 1)
  const [foreign] = await page.sql<{ id: string }>('select id from kb_notifications where user_id = $1', [
    other.id,
  ])
  const queries = await import('./notification-queries')
  const mutations = await import('./notification-mutations')
  const hook = renderHook(
    () => ({
      list: queries.useNotifications(),
      unread: queries.useUnreadNotificationCount(),
      unreadExcludingDMs: queries.useUnreadNotificationCountExcludingDMs(),
      dmCounts: queries.useDirectMessageUnreadCounts(),
      markRead: mutations.useMarkNotificationRead(),
      markAll: mutations.useMarkAllNotificationsRead(),
      markChannel: mutations.useMarkChannelNotificationsRead(),
      remove: mutations.useDeleteNotification(),
    }),
    { wrapper: page.wrapper },
  )
  const counts = () => ({
    unread: hook.result.current.unread.data,
    unreadExcludingDMs: hook.result.current.unreadExcludingDMs.data,
    dmCounts: hook.result.current.dmCounts.data,
  })
  return { ...page, first, second, foreign: foreign?.id ?? '', hook, counts }
}

describe("a person's notifications", () => {
  it('counts unread rows with and without direct messages, and unread direct messages per conversation', async () => {
    const { counts, first, second, hook } = await pageWithRows()
    await waitFor(() =>
      expect(counts()).toEqual({ unread: 7, unreadExcludingDMs: 3, dmCounts: { [first]: 3, [second]: 1 } }),
    )
    // The newest 55 rows are direct messages: the list still reaches the older notifications.
    await waitFor(() =>
      expect(hook.result.current.list.data?.map((n) => n.type)).toEqual([
        'mention',
        'mention',
        'task_assigned',
      ]),
    )
    expect(hook.result.current.list.data?.[0]?.actor?.id).toBeTruthy()
  })

  it("marks one conversation's rows read, then all rows, and every count follows", async () => {
    const { counts, first, second, hook } = await pageWithRows()
    await waitFor(() => expect(counts().unread).toBe(7))
    await act(() => hook.result.current.markChannel.mutateAsync(first))
    // The conversation's mention goes with its direct messages.
    await waitFor(() =>
      expect(counts()).toEqual({ unread: 3, unreadExcludingDMs: 2, dmCounts: { [second]: 1 } }),
    )
    await act(() => hook.result.current.markAll.mutateAsync())
    await waitFor(() => expect(counts()).toEqual({ unread: 0, unreadExcludingDMs: 0, dmCounts: {} }))
  })

  it('marks and deletes only its own rows, and says so when a row is not theirs', async () => {
    const { counts, foreign, hook, sql } = await pageWithRows()
    await waitFor(() => expect(hook.result.current.list.data).toHaveLength(3))
    const [own] = hook.result.current.list.data ?? []
    await act(() => hook.result.current.markRead.mutateAsync(own?.id ?? ''))
    await waitFor(() => expect(counts().unreadExcludingDMs).toBe(2))
    await act(() => hook.result.current.remove.mutateAsync(own?.id ?? ''))
    await waitFor(() => expect(hook.result.current.list.data).toHaveLength(2))
    await expect(hook.result.current.markRead.mutateAsync(foreign)).rejects.toThrow(
      'Notification not found or you may not change it',
    )
    await expect(hook.result.current.remove.mutateAsync(foreign)).rejects.toThrow(
      'Notification not found or you may not delete it',
    )
    expect(await sql('select is_read from kb_notifications where id = $1', [foreign])).toEqual([
      { is_read: false },
    ])
  })

  it('reads nothing signed out, and marking all then says who is missing', async () => {
    const { hook } = await pageWithRows()
    const { useAuthStore } = await import('@/stores/auth-store')
    await act(() => useAuthStore.getState().signOut())
    await expect(hook.result.current.markAll.mutateAsync()).rejects.toThrow('User ID is required')
    expect(hook.result.current.dmCounts.fetchStatus).toBe('idle')
  })
})
