import {
  expect as baseExpect,
  test,
  type BrowserContext,
  type CDPSession,
  type Page,
  type Worker,
} from '@playwright/test'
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

/**
 * The developer protocol's ids of the active registrations of the app's worker it reports. It may
 * also report those of other contexts of the same browser, so a push goes to each of them.
 */
async function activeRegistrationIds(page: Page): Promise<{ cdp: CDPSession; ids: Set<string> }> {
  const cdp = await page.context().newCDPSession(page)
  const ids = new Set<string>()
  cdp.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
    for (const version of versions)
      if (version.scriptURL === `${app.appUrl}/sw.js` && version.status === 'activated')
        ids.add(version.registrationId)
  })
  await cdp.send('ServiceWorker.enable')
  await expect.poll(() => ids.size).toBeGreaterThan(0)
  return { cdp, ids }
}

async function deliver(page: Page, payload: unknown): Promise<void> {
  const { cdp, ids } = await activeRegistrationIds(page)
  const data = typeof payload === 'string' ? payload : JSON.stringify(payload)
  const sent = await Promise.allSettled(
    [...ids].map((registrationId) =>
      cdp.send('ServiceWorker.deliverPushMessage', { origin: app.appUrl, registrationId, data }),
    ),
  )
  if (!sent.some((result) => result.status === 'fulfilled')) throw new Error('no registration took the push')
}

async function shownNotifications(page: Page): Promise<Shown[]> {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready
    const shown = await registration.getNotifications()
    return shown.map(({ title, body, tag, data }) => ({ title, body, tag, data: data as unknown }))
  })
}

/**
 * Delivers a push until the notification of its tag shows, and answers what is shown then. On a
 * loaded machine a worker was seen to take a first push without its notification ever appearing.
 */
async function deliverUntilShown(page: Page, payload: unknown, tag: string): Promise<Shown[]> {
  let shown: Shown[] = []
  for (let attempt = 0; attempt < 3; attempt++) {
    await deliver(page, payload)
    const appeared = await expect
      .poll(async () => (shown = await shownNotifications(page)).map((notification) => notification.tag), {
        timeout: 10_000,
      })
      .toContain(tag)
      .then(
        () => true,
        () => false,
      )
    if (appeared) return shown
  }
  return shown
}

/**
 * Clicks the notification of a tag as the browser would, by raising the click event in the worker:
 * the developer protocol has no way to click a notification. A worker replaced during start-up can
 * still be listed, so each of the app's workers is asked, the newest first, until one holds it.
 */
async function clickNotification(context: BrowserContext, tag: string): Promise<void> {
  const clickIn = (worker: Worker) =>
    worker.evaluate(async (wanted) => {
      const scope = self as unknown as {
        registration: { getNotifications(filter: { tag: string }): Promise<unknown[]> }
        dispatchEvent(event: Event): boolean
      }
      const [notification] = await scope.registration.getNotifications({ tag: wanted })
      if (!notification) return false
      const NotificationEvent = (
        globalThis as unknown as { NotificationEvent: new (type: string, init: object) => Event }
      ).NotificationEvent
      // The handler's waitUntil refuses an event raised by a script; what it started runs on.
      try {
        scope.dispatchEvent(new NotificationEvent('notificationclick', { notification, action: 'view' }))
      } catch {
        // reported in the worker; the routing itself is what is checked
      }
      return true
    }, tag)
  await expect
    .poll(
      async () => {
        const workers = context.serviceWorkers().filter((w) => w.url() === `${app.appUrl}/sw.js`)
        for (const worker of workers.reverse()) if (await clickIn(worker).catch(() => false)) return true
        return false
      },
      { message: `no worker of the app holds a notification with the tag ${tag}` },
    )
    .toBe(true)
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
    const shown = await deliverUntilShown(
      page,
      {
        title: 'Ada mentioned you',
        body: 'Can you look at the launch plan?',
        tag: 'mention-1',
        data: { workspaceSlug: slug, type: 'mention' },
      },
      'mention-1',
    )
    expect(shown).toContainEqual({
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
    const shown = await deliverUntilShown(page, 'Standup in five minutes', 'default')
    expect(shown).toContainEqual({
      title: 'Tarmelo',
      body: 'Standup in five minutes',
      tag: 'default',
      data: {},
    })
  })

  test('a push whose data names another site keeps its click on the app', async ({ page, context }) => {
    await signedInWithWorker(page)
    const messages = await recordWorkerMessages(page)
    const shown = await deliverUntilShown(
      page,
      { title: 'Hostile', tag: 'hostile', data: { workspaceSlug: '//evil.example' } },
      'hostile',
    )
    expect(shown).toContainEqual(expect.objectContaining({ tag: 'hostile' }))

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
