import { expect as baseExpect, test, type BrowserContext, type CDPSession, type Page } from '@playwright/test'
import {
  createAccount,
  expectSignedIn,
  FRAME_APPS,
  signInThroughForm,
  uniqueEmail,
} from '../../fixtures/frame'

const app = FRAME_APPS.instant
// A busy machine makes each page step slow; the steps themselves wait on what the page shows.
const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 120_000 })
test.use({ permissions: ['notifications'] })
const PASSWORD = 'push-pass-1'

interface Shown {
  title: string
  body: string
  tag: string
  data: unknown
}

/** Signs a fresh account in and waits until the workspace layout's worker controls the page. */
async function signedInWithWorker(page: Page): Promise<string> {
  const email = uniqueEmail('push')
  await createAccount('instant', email, PASSWORD)
  await page.goto(app.appUrl)
  await signInThroughForm(page, email, PASSWORD)
  await expectSignedIn(page)
  await expect(page).toHaveURL(/\/[a-z0-9-]+$/)
  const scope = await page.evaluate(async () => (await navigator.serviceWorker.ready).scope)
  expect(scope).toBe(`${app.appUrl}/`)
  return new URL(page.url()).pathname.slice(1)
}

/** The developer protocol's id of the page origin's active worker registration. */
async function activeRegistrationId(page: Page): Promise<{ cdp: CDPSession; registrationId: string }> {
  const cdp = await page.context().newCDPSession(page)
  let registrationId: string | undefined
  cdp.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
    const active = versions.find(
      (version) => version.scriptURL === `${app.appUrl}/sw.js` && version.status === 'activated',
    )
    if (active) registrationId = active.registrationId
  })
  await cdp.send('ServiceWorker.enable')
  await expect.poll(() => registrationId).toBeDefined()
  return { cdp, registrationId: registrationId! }
}

async function deliver(page: Page, payload: unknown): Promise<void> {
  const { cdp, registrationId } = await activeRegistrationId(page)
  await cdp.send('ServiceWorker.deliverPushMessage', {
    origin: app.appUrl,
    registrationId,
    data: typeof payload === 'string' ? payload : JSON.stringify(payload),
  })
}

async function shownNotifications(page: Page): Promise<Shown[]> {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready
    const shown = await registration.getNotifications()
    return shown.map(({ title, body, tag, data }) => ({ title, body, tag, data: data as unknown }))
  })
}

/**
 * Clicks the notification of a tag as the browser would, by raising the click event in the worker:
 * the developer protocol has no way to click a notification.
 */
async function clickNotification(context: BrowserContext, tag: string): Promise<void> {
  const worker = context.serviceWorkers().find((w) => w.url() === `${app.appUrl}/sw.js`)
  if (!worker) throw new Error('no service worker of the app is running')
  await worker.evaluate(async (wanted) => {
    const scope = self as unknown as {
      registration: { getNotifications(filter: { tag: string }): Promise<unknown[]> }
      dispatchEvent(event: Event): boolean
    }
    const [notification] = await scope.registration.getNotifications({ tag: wanted })
    if (!notification) throw new Error(`no notification with the tag ${wanted}`)
    const NotificationEvent = (
      globalThis as unknown as { NotificationEvent: new (type: string, init: object) => Event }
    ).NotificationEvent
    // The handler's waitUntil refuses an event raised by a script; what it started runs on.
    try {
      scope.dispatchEvent(new NotificationEvent('notificationclick', { notification, action: 'view' }))
    } catch {
      // reported in the worker; the routing itself is what is checked
    }
  }, tag)
}

/** Keeps what the worker posts to the page, to check what a click tells it. */
async function recordWorkerMessages(page: Page): Promise<() => Promise<unknown[]>> {
  await page.evaluate(() => {
    const store: unknown[] = []
    ;(window as unknown as { workerMessages: unknown[] }).workerMessages = store
    navigator.serviceWorker.addEventListener('message', (event) => void store.push(event.data))
  })
  return () => page.evaluate(() => (window as unknown as { workerMessages: unknown[] }).workerMessages)
}

test.describe('push notifications in the browser', () => {
  test('a push shows its notification, and a click opens its page in the window already open', async ({
    page,
    context,
  }) => {
    const slug = await signedInWithWorker(page)
    await deliver(page, {
      title: 'Ada mentioned you',
      body: 'Can you look at the launch plan?',
      tag: 'mention-1',
      data: { workspaceSlug: slug, type: 'mention' },
    })
    await expect
      .poll(() => shownNotifications(page))
      .toContainEqual({
        title: 'Ada mentioned you',
        body: 'Can you look at the launch plan?',
        tag: 'mention-1',
        data: { workspaceSlug: slug, type: 'mention' },
      })

    await clickNotification(context, 'mention-1')
    await expect(page).toHaveURL(`${app.appUrl}/${slug}/notifications`)
    await expect.poll(() => shownNotifications(page)).toEqual([])
    expect(context.pages()).toHaveLength(1)
  })

  test('a plain-text push shows the default title with the text as its body', async ({ page }) => {
    await signedInWithWorker(page)
    await deliver(page, 'Standup in five minutes')
    await expect
      .poll(() => shownNotifications(page))
      .toContainEqual({
        title: 'Tarmelo',
        body: 'Standup in five minutes',
        tag: 'default',
        data: {},
      })
  })

  test('a push whose data names another site keeps its click on the app', async ({ page, context }) => {
    await signedInWithWorker(page)
    const messages = await recordWorkerMessages(page)
    await deliver(page, {
      title: 'Hostile',
      tag: 'hostile',
      data: { workspaceSlug: '//evil.example' },
    })
    await expect
      .poll(() => shownNotifications(page))
      .toContainEqual(expect.objectContaining({ tag: 'hostile' }))

    await clickNotification(context, 'hostile')
    await expect.poll(messages).toEqual([
      {
        type: 'NOTIFICATION_CLICK',
        url: '/%2F%2Fevil.example',
        data: { workspaceSlug: '//evil.example' },
      },
    ])
    // The whole address became one encoded slug on the app's own origin, which names no workspace.
    await expect(page).toHaveURL(`${app.appUrl}/%2F%2Fevil.example`)
    await expect(page.locator('[data-slot="workspace-not-found"]')).toBeVisible()
    expect(context.pages().map((open) => new URL(open.url()).origin)).toEqual([app.appUrl])
  })
})
