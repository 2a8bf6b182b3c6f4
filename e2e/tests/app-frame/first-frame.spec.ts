import { expect, test, type Page } from '@playwright/test'
import {
  documentMarks,
  type DocumentMarks,
  expectTakenOver,
  firstFrameMarks,
  holdScripts,
  LIVE_SIGN_IN_FORM as LIVE_FORM,
  recordFirstPaint,
  seedStorage,
  STATIC_SIGN_IN as STATIC,
  storedRecord,
} from '../../fixtures/first-paint'
import {
  createAccount,
  expectSignedIn,
  FRAME_APPS,
  signInThroughForm,
  uniqueEmail,
} from '../../fixtures/frame'
import { screenshotPath } from '../../fixtures/output'

// The built page carries the signed-out sign-in screen and shows it in its first frame; the live
// form takes it over once the entry script has run.
const app = FRAME_APPS.instant
const PASSWORD = 'correct-horse-42'

/** Where each control of the sign-in screen is drawn. */
function controlBoxes(page: Page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('[data-slot="auth-screen"] :is(img, h1, label, input, button)')].map(
      (element) => {
        const { x, y, width, height } = element.getBoundingClientRect()
        return { control: element.textContent || element.id || element.tagName, x, y, width, height }
      },
    ),
  )
}

test.describe('the sign-in screen in the first frame', () => {
  const starts = [
    { path: '/', staticScreen: true, then: LIVE_FORM },
    { path: '/acme/members/list', staticScreen: true, then: LIVE_FORM },
    // Signed out, the app shows its sign-in screen on invitation links too.
    { path: '/join/abc123', staticScreen: true, then: LIVE_FORM },
    {
      path: '/auth/callback?error=access_denied&error_description=The+user+cancelled',
      staticScreen: false,
      then: '[data-slot="auth-link-page"]',
    },
    { path: '/auth/confirm', staticScreen: false, then: '[data-slot="auth-link-page"]' },
  ]
  for (const start of starts) {
    test(`a signed-out start on ${start.path} ${start.staticScreen ? 'shows' : 'does not show'} it`, async ({
      page,
    }) => {
      await recordFirstPaint(page)
      await page.goto(`${app.appUrl}${start.path}`)
      const { firstFrame } = await documentMarks(page)
      expect(firstFrame?.staticSignIn).toBe(start.staticScreen)
      await expect(page.locator(start.then)).toBeVisible()
      await expect(page.locator(STATIC)).toHaveCount(0)
    })
  }

  test("a signed-out start loads none of the signed-in start's code, nor the kit's primitives", async ({
    page,
    request,
  }) => {
    // The page names the chunks of the application's start (which every start loads), the backend
    // client, the signed-in frame and its English texts for a signed-in start.
    const html = await (await request.get(app.appUrl)).text()
    const template = html.match(/<template data-signed-in-modules>([\s\S]*?)<\/template>/)?.[1] ?? ''
    const [appStart, ...signedInCode] = [...template.matchAll(/href="([^"]+)"/g)].map((match) => match[1]!)
    expect(signedInCode).toHaveLength(3)
    const scripts: string[] = []
    page.on('request', (sent) => {
      if (sent.resourceType() === 'script') scripts.push(new URL(sent.url()).pathname)
    })
    await page.goto(app.appUrl)
    await expectTakenOver(page)
    await page.waitForLoadState('networkidle')
    expect(scripts).toContain(appStart)
    expect(scripts.filter((path) => signedInCode.includes(path))).toEqual([])
    // The sign-in screens draw with none of the menus and dialogs the kit's chunk holds.
    expect(scripts.filter((path) => path.startsWith('/assets/radix-'))).toEqual([])
  })

  test('a start with a stored session never shows it', async ({ page }) => {
    const email = uniqueEmail('stored-session')
    await createAccount('instant', email, PASSWORD)
    await page.goto(app.appUrl)
    await signInThroughForm(page, email, PASSWORD)
    await expectSignedIn(page)

    await page.addInitScript(() => {
      const seen = { form: false }
      Object.assign(window, { __signInSeen: seen })
      new MutationObserver(() => {
        if (document.querySelector('[data-slot="login-form"]')) seen.form = true
      }).observe(document, { subtree: true, childList: true })
    })
    await recordFirstPaint(page)
    await page.reload()
    const { firstFrame } = await documentMarks(page)
    expect(firstFrame?.staticSignIn).toBe(false)
    await expectSignedIn(page)
    expect(
      await page.evaluate(() => (window as unknown as { __signInSeen: { form: boolean } }).__signInSeen),
    ).toEqual({ form: false })
  })

  const looks: {
    name: string
    storage: Record<string, string>
    marks: Partial<DocumentMarks>
    signIn?: string
    google?: string
  }[] = [
    { name: 'light', storage: {}, marks: { className: 'light', dir: 'ltr' } },
    { name: 'dark', storage: { theme: 'dark' }, marks: { className: 'dark' } },
    {
      name: 'arabic',
      storage: { 'direction-storage': storedRecord({ language: 'ar', direction: 'rtl' }) },
      marks: { dir: 'rtl', lang: 'ar' },
      signIn: 'تسجيل الدخول',
      google: 'المتابعة باستخدام Google',
    },
  ]
  for (const look of looks) {
    test(`the live screen replaces it without a shift (${look.name})`, async ({ page }) => {
      await page.emulateMedia({ colorScheme: 'light' })
      await seedStorage(page, look.storage)
      await recordFirstPaint(page)
      const release = await holdScripts(page)
      await page.goto(app.appUrl, { waitUntil: 'commit' })

      expect(await firstFrameMarks(page)).toMatchObject({ ...look.marks, staticSignIn: true })
      const signIn = page.getByRole('button', { name: look.signIn ?? 'Sign In', exact: true })
      await expect(page.locator(STATIC).and(page.locator('[data-slot="auth-screen"]'))).toBeVisible()
      await expect(signIn).toBeVisible()
      await expect(page.getByRole('button', { name: look.google ?? 'Continue with Google' })).toBeVisible()
      const before = await controlBoxes(page)
      await page.screenshot({ path: screenshotPath(`first-frame-static-${look.name}`) })

      release()
      await expectTakenOver(page)
      expect(await controlBoxes(page)).toEqual(before)
      await page.screenshot({ path: screenshotPath(`first-frame-live-${look.name}`) })
    })
  }
})

test.describe('what is done on the static screen', () => {
  test('typed text, the focus and the caret move into the live form', async ({ page }) => {
    const email = uniqueEmail('typed-early')
    await createAccount('instant', email, PASSWORD)
    const release = await holdScripts(page)
    await page.goto(app.appUrl, { waitUntil: 'commit' })
    await expect(page.locator(STATIC)).toBeVisible()

    await page.locator('#email').pressSequentially(email)
    // "correct-horse-42" typed as "correct-hore-42" with the caret put back after "hor".
    await page.locator('#password').pressSequentially('correct-hor-42')
    for (let step = 0; step < 3; step++) await page.keyboard.press('ArrowLeft')
    release()
    await expectTakenOver(page)

    await expect(page.locator('#password')).toBeFocused()
    await page.keyboard.type('se')
    await expect(page.locator('#email')).toHaveValue(email)
    await expect(page.locator('#password')).toHaveValue(PASSWORD)
    await page.keyboard.press('Enter')
    await expectSignedIn(page)
  })

  test('Enter on the static form sends nothing until the live form takes it over', async ({ page }) => {
    const email = uniqueEmail('enter-early')
    await createAccount('instant', email, PASSWORD)
    const addresses: string[] = []
    const pageLoads: string[] = []
    page.on('request', (request) => {
      addresses.push(request.url())
      if (request.isNavigationRequest() && request.frame() === page.mainFrame()) pageLoads.push(request.url())
    })
    const release = await holdScripts(page)
    await page.goto(app.appUrl, { waitUntil: 'commit' })
    await expect(page.locator(STATIC)).toBeVisible()

    await page.locator('#email').fill(email)
    await page.locator('#password').fill(PASSWORD)
    await page.locator('#password').press('Enter')
    release()
    await expectSignedIn(page)
    expect(pageLoads).toEqual([`${app.appUrl}/`])
    expect(addresses.filter((address) => address.includes(encodeURIComponent(PASSWORD)))).toEqual([])
  })
})
