import { describe, expect, it } from 'vitest'
import { routeNotificationClick, type NotificationClick } from './notification-click'

const ORIGIN = 'http://127.0.0.1:4381'
const DATA = { workspaceSlug: 'team', channelId: 'c1' }

function click(overrides: Partial<NotificationClick>): NotificationClick {
  return { action: '', data: DATA, origin: ORIGIN, windowUrls: [], ...overrides }
}

describe('routeNotificationClick', () => {
  it('only closes the notification for "dismiss"', () => {
    expect(routeNotificationClick(click({ action: 'dismiss', windowUrls: [`${ORIGIN}/`] }))).toEqual({
      kind: 'dismiss',
    })
  })

  it.each(['', 'view'])(
    'opens a window at the target when none of the app is open (action "%s")',
    (action) => {
      const windowUrls = ['https://evil.example/?from=http://127.0.0.1:4381', 'about:blank']
      expect(routeNotificationClick(click({ action, windowUrls }))).toEqual({
        kind: 'open',
        url: `${ORIGIN}/team/channels/c1`,
      })
    },
  )

  it("focuses the first window of the worker's origin and posts it the path and the data", () => {
    const windowUrls = ['http://127.0.0.1:9999/team', `${ORIGIN}/other/page`, `${ORIGIN}/`]
    expect(routeNotificationClick(click({ windowUrls }))).toEqual({
      kind: 'focus',
      windowIndex: 1,
      message: { type: 'NOTIFICATION_CLICK', url: '/team/channels/c1', data: DATA },
    })
  })

  it('posts an encoded path and empty data for a hostile payload', () => {
    const route = routeNotificationClick(
      click({ data: { workspaceSlug: 'https://evil.example/x' }, windowUrls: [`${ORIGIN}/`] }),
    )
    expect(route).toMatchObject({ kind: 'focus', message: { url: '/https%3A%2F%2Fevil.example%2Fx' } })
    expect(
      routeNotificationClick(click({ data: 'not an object', windowUrls: [`${ORIGIN}/`] })),
    ).toMatchObject({
      message: { url: '/', data: {} },
    })
  })

  it('refuses when the target cannot be placed on the worker’s origin', () => {
    expect(routeNotificationClick(click({ origin: 'null', windowUrls: ['null'] }))).toEqual({
      kind: 'refuse',
      path: '/team/channels/c1',
    })
  })
})
