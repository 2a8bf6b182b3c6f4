import { expect, test } from '@playwright/test'
import {
  backendClientOf,
  createAccount,
  expectSignedIn,
  expectSignInScreen,
  FRAME_APPS,
  uniqueEmail,
} from '../../fixtures/frame'

const app = FRAME_APPS.instant

test.describe('Google sign-in', () => {
  // Each journey runs through the real backend (password hashing, mail) on a busy machine.
  test.describe.configure({ timeout: 90_000 })

  test('the round trip through the local stand-in signs in on the callback page', async ({ page }) => {
    const email = uniqueEmail('google')
    await page.goto(`${app.appUrl}/admin/users`)
    await page.getByRole('button', { name: 'Continue with Google' }).click()
    await expect(page.getByRole('heading', { name: 'Sign in with Google' })).toBeVisible()
    await page.locator('#email').fill(email)
    await page.locator('#name').fill('Gia Google')
    await page.getByRole('button', { name: 'Continue' }).click()

    await expect.poll(() => new URL(page.url()).pathname).not.toBe('/auth/callback')
    await expectSignedIn(page)
    expect(page.url()).not.toContain('access_token')
    expect(await page.evaluate(() => history.length)).toBeGreaterThan(0)
    expect(await page.evaluate(() => localStorage.getItem('auth-pending-sign-in'))).toBeNull()
  })

  test('a callback carrying tokens that this window did not ask for is refused', async ({ page }) => {
    const email = uniqueEmail('foreign')
    await createAccount('instant', email, 'secret-pass')
    const { data, error } = await backendClientOf('instant').auth.signInWithPassword({
      email,
      password: 'secret-pass',
    })
    expect(error).toBeNull()
    const session = data.session!
    const fragment = new URLSearchParams({
      access_token: session.access_token,
      refresh_token: session.refresh_token,
      expires_in: String(session.expires_in),
      token_type: 'bearer',
    })
    // Every write of a session to storage is recorded from the very first script on.
    await page.addInitScript(() => {
      const writes: string[] = []
      Object.assign(window, { sessionWrites: writes })
      const setItem = Storage.prototype.setItem
      Storage.prototype.setItem = function (key: string, value: string) {
        if (key.endsWith('-auth-token')) writes.push(key)
        return setItem.call(this, key, value)
      }
    })
    const sessionKeys = () =>
      page.evaluate(() => ({
        writes: (window as unknown as { sessionWrites: string[] }).sessionWrites,
        stored: Object.keys(localStorage).filter((key) => key.endsWith('-auth-token')),
      }))
    await page.goto(`${app.appUrl}/auth/callback#${fragment}`)
    expect(await sessionKeys()).toEqual({ writes: [], stored: [] })
    await expect(page.getByText('Invalid callback')).toBeVisible()
    expect(await sessionKeys()).toEqual({ writes: [], stored: [] })
    await expect(page.getByText('This link is invalid or has expired').first()).toBeVisible()
    expect(page.url()).not.toContain(session.access_token)
    expect(page.url()).not.toContain('null')
    await page.getByRole('button', { name: 'Back to Login' }).click()
    await expectSignInScreen(page)
    await page.reload()
    await expectSignInScreen(page)
  })

  test('a sign-in cancelled at the provider uses the one-time marker up', async ({ page }) => {
    await page.goto(app.appUrl)
    await page.getByRole('button', { name: 'Continue with Google' }).click()
    await expect(page.getByRole('heading', { name: 'Sign in with Google' })).toBeVisible()
    await page.getByRole('button', { name: 'Cancel' }).click()

    await expect(page.getByRole('heading', { name: 'Sign in failed' })).toBeVisible()
    await expect(
      page.locator('[data-slot="auth-link-page"]').getByText('The user cancelled the sign-in'),
    ).toBeVisible()
    expect(await page.evaluate(() => localStorage.getItem('auth-pending-sign-in'))).toBeNull()
  })

  test('an error sent back by the provider is shown with its description', async ({ page }) => {
    await page.goto(`${app.appUrl}/auth/callback?error=access_denied&error_description=The+user+cancelled`)
    // The toast first: it leaves after a few seconds, the page stays.
    await expect(page.locator('[data-sonner-toast]').getByText('The user cancelled')).toBeVisible()
    await expect(page.getByRole('heading', { name: 'Sign in failed' })).toBeVisible()
    await expect(page.locator('[data-slot="auth-link-page"]').getByText('The user cancelled')).toBeVisible()
  })
})
