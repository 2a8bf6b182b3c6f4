import { expect, test } from '@playwright/test'
import { documentMarks, recordFirstPaint, seedStorage, storedRecord } from '../../fixtures/first-paint'
import { screenshotPath } from '../../fixtures/output'
import {
  backendClientOf,
  createAccount,
  expectSignedIn,
  FRAME_APPS,
  signInThroughForm,
  uniqueEmail,
} from '../../fixtures/frame'

// The sign-in journey runs against the global set-up's app whose sign-up signs in at once.
const PASSWORD = 'correct-horse-42'

const SHELL_PIECE =
  /\/assets\/(bridge|event|window|app|open|updater|process|notification|deep-link)-[\w-]+\.js$/

test.describe('start-up of the built app', () => {
  test('a first start shows the page in English, left to right, in the blue palette', async ({ page }) => {
    const errors: string[] = []
    const scripts: string[] = []
    page.on('request', (request) => {
      if (request.resourceType() === 'script') scripts.push(new URL(request.url()).pathname)
    })
    page.on('pageerror', (error) => errors.push(error.message))
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text())
    })
    await page.emulateMedia({ colorScheme: 'light' })
    await recordFirstPaint(page)
    await page.goto('/')

    await expect(page).toHaveTitle('Tarmelo')
    await expect(page.getByRole('heading', { name: 'Tarmelo' })).toBeVisible()
    const { firstFrame } = await documentMarks(page)
    expect(firstFrame).toMatchObject({ lang: 'en', dir: 'ltr', colorTheme: null, className: 'light' })
    await expect(page.locator('html')).toHaveAttribute('lang', 'en')
    expect(errors).toEqual([])
    // The desktop shell's script pieces are loaded inside the shell only.
    expect(scripts.filter((path) => SHELL_PIECE.test(path))).toEqual([])
    expect(scripts.length).toBeGreaterThan(0)
    await page.screenshot({ path: screenshotPath('start-light'), fullPage: true })
  })

  test('follows the system preference when no mode is stored', async ({ page }) => {
    await page.emulateMedia({ colorScheme: 'dark' })
    await recordFirstPaint(page)
    await page.goto('/')
    const { firstFrame } = await documentMarks(page)
    expect(firstFrame).toMatchObject({ className: 'dark', colorScheme: 'dark' })
  })

  test('a stored palette, mode and language are on the document before the first paint', async ({ page }) => {
    await page.emulateMedia({ colorScheme: 'light' })
    await seedStorage(page, {
      'color-theme': storedRecord({ colorTheme: 'grey' }),
      theme: 'dark',
      'direction-storage': storedRecord({ language: 'ar', direction: 'rtl' }),
    })
    await recordFirstPaint(page)
    await page.goto('/')

    const marks = await documentMarks(page)
    for (const moment of [marks.firstFrame, marks.domContentLoaded]) {
      expect(moment).toMatchObject({
        className: 'dark',
        colorScheme: 'dark',
        colorTheme: 'grey',
        dir: 'rtl',
        lang: 'ar',
        background: expect.stringMatching(/^oklch\(20% 0 0\)$/),
      })
    }
    await expect(page.locator('html')).toHaveClass('dark')
  })

  test('a stored French start shows the sign-in form in French from its first frame', async ({ page }) => {
    await seedStorage(page, { 'direction-storage': storedRecord({ language: 'fr', direction: 'ltr' }) })
    // Every frame until the form is there: the French table loads after the entry script, and the
    // form must wait for it rather than show the English texts first.
    await page.addInitScript(() => {
      const seen: string[] = []
      ;(window as unknown as { __formTexts: string[] }).__formTexts = seen
      const look = () => {
        const form = document.querySelector('[data-slot="login-form"]')
        if (form) seen.push(form.textContent ?? '')
        if (seen.length < 3) requestAnimationFrame(look)
      }
      requestAnimationFrame(look)
    })
    await page.goto('/')
    await expect(page.getByRole('button', { name: 'Se connecter', exact: true })).toBeVisible()
    const texts = await page.evaluate(() => (window as unknown as { __formTexts: string[] }).__formTexts)
    expect(texts.length).toBeGreaterThan(0)
    for (const text of texts) {
      expect(text).toContain('Se connecter')
      expect(text).not.toContain('Sign In')
    }
  })

  test('opening an in-app path directly starts the same page', async ({ page }) => {
    const response = await page.goto('/auth/callback')
    expect(response?.status()).toBe(200)
    await expect(page).toHaveTitle('Tarmelo')
  })
})

test.describe('language and mode over time', () => {
  test('signing in switches to the profile language, which the next start keeps', async ({ page }) => {
    const email = uniqueEmail('arabic')
    await createAccount('instant', email, PASSWORD)
    const client = backendClientOf('instant')
    const { data, error } = await client.auth.signInWithPassword({ email, password: PASSWORD })
    if (error) throw error
    const { error: writeError } = await client
      .from('kb_profiles')
      .update({ language: 'ar' })
      .eq('id', data.user.id)
    if (writeError) throw writeError

    await page.emulateMedia({ colorScheme: 'light' })
    await page.goto(FRAME_APPS.instant.appUrl)
    const html = page.locator('html')
    await expect(html).toHaveAttribute('dir', 'ltr')
    await signInThroughForm(page, email, PASSWORD)
    await expectSignedIn(page)
    await expect(html).toHaveAttribute('dir', 'rtl')
    await expect(html).toHaveAttribute('lang', 'ar')
    await page.screenshot({ path: screenshotPath('start-arabic'), fullPage: true })

    await recordFirstPaint(page)
    await page.reload()
    const { firstFrame } = await documentMarks(page)
    expect(firstFrame).toMatchObject({ dir: 'rtl', lang: 'ar' })
    await expectSignedIn(page)
  })

  test('in system mode the page follows a change of the system setting without a reload', async ({
    page,
  }) => {
    await page.emulateMedia({ colorScheme: 'light' })
    await page.goto('/')
    const html = page.locator('html')
    await expect(html).toHaveClass('light')
    await page.emulateMedia({ colorScheme: 'dark' })
    await expect(html).toHaveClass('dark')
  })

  test('a mode chosen in another tab is followed', async ({ page, context }) => {
    await page.emulateMedia({ colorScheme: 'light' })
    await page.goto('/')
    await expect(page.locator('html')).toHaveClass('light')
    const other = await context.newPage()
    await other.goto('/')
    await other.evaluate(() => localStorage.setItem('theme', 'dark'))
    await expect(page.locator('html')).toHaveClass('dark')
    await page.screenshot({ path: screenshotPath('start-dark'), fullPage: true })
  })
})
