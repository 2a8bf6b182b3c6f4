import { expect, test, type Page } from '@playwright/test'
import {
  backendClientOf,
  createAccount,
  expectSignedIn,
  expectSignInScreen,
  FRAME_APPS,
  latestMail,
  uniqueEmail,
} from '../../fixtures/frame'

const app = FRAME_APPS.confirming

/** Counts the one-time-token verifications the page sends. */
function countVerifications(page: Page): () => number {
  let count = 0
  page.on('request', (request) => {
    if (request.method() === 'POST' && request.url().includes('/auth/v1/verify')) count++
  })
  return () => count
}

test.describe('links sent by e-mail', () => {
  // Each journey runs through the real backend (password hashing, mail) on a busy machine.
  test.describe.configure({ timeout: 90_000 })

  test('a sign-in link from the outbox signs in once', async ({ page }) => {
    const email = uniqueEmail('magic')
    await createAccount('confirming', email, 'secret-pass')
    await page.goto(app.appUrl)
    await page.getByRole('button', { name: 'Sign in without password' }).click()
    await page.locator('#passwordless-email').fill(email)
    await page.getByRole('button', { name: 'Send Sign-in Link' }).click()
    await expect(page.getByRole('heading', { name: 'Check your email' })).toBeVisible()
    await expect(page.getByText('We sent you a link to sign in')).toBeVisible()
    await expect(page.getByText(email)).toBeVisible()

    const mail = await latestMail('confirming', email, 'magiclink')
    const verifications = countVerifications(page)
    await page.goto(mail.actionUrl!)
    await expectSignedIn(page)
    await expect.poll(() => new URL(page.url()).pathname).not.toBe('/auth/confirm')
    expect(verifications()).toBe(1)
    expect(page.url()).not.toContain('token_hash')
  })

  test('a reset link shows the new-password form in the signed-in frame; the new password works', async ({
    page,
  }) => {
    const email = uniqueEmail('reset')
    await createAccount('confirming', email, 'old-secret')
    await page.goto(app.appUrl)
    await page.getByRole('button', { name: 'Forgot password?' }).click()
    await page.locator('#reset-email').fill(email)
    await page.getByRole('button', { name: 'Send Reset Link' }).click()
    await expect(page.getByText('We sent you a link to reset your password')).toBeVisible()

    const mail = await latestMail('confirming', email, 'recovery')
    const verifications = countVerifications(page)
    await page.goto(mail.actionUrl!)
    // The verification signs the user in: the frame takes over and the form is still there.
    await expectSignedIn(page)
    await expect(page.getByRole('heading', { name: 'Reset Password' })).toBeVisible()
    expect(verifications()).toBe(1)
    expect(page.url()).not.toContain('token_hash')

    await page.locator('#new-password').fill('new-secret')
    await page.locator('#confirm-new-password').fill('new-secret-x')
    await page.getByRole('button', { name: 'Reset Password' }).click()
    await expect(page.getByText('Passwords do not match')).toBeVisible()

    await page.locator('#confirm-new-password').fill('new-secret')
    await page.getByRole('button', { name: 'Reset Password' }).click()
    await expect(page.getByRole('heading', { name: 'Password reset successfully' })).toBeVisible()
    await expect.poll(() => new URL(page.url()).pathname, { timeout: 10_000 }).not.toBe('/auth/confirm')
    expect(verifications()).toBe(1)

    const client = backendClientOf('confirming')
    const old = await client.auth.signInWithPassword({ email, password: 'old-secret' })
    expect(old.error?.message).toBe('Invalid login credentials')
    const renewed = await client.auth.signInWithPassword({ email, password: 'new-secret' })
    expect(renewed.error).toBeNull()
  })

  test('a reset link that returns its session in the fragment also reaches the new-password form', async ({
    page,
  }) => {
    const email = uniqueEmail('fragment')
    await createAccount('confirming', email, 'old-secret')
    const { error } = await backendClientOf('confirming').auth.resetPasswordForEmail(email, {
      redirectTo: `${app.appUrl}/auth/confirm`,
    })
    expect(error).toBeNull()
    const mail = await latestMail('confirming', email, 'recovery')
    const tokenHash = new URL(mail.actionUrl!).searchParams.get('token_hash')!
    const verify = new URL(`${app.backendUrl}/auth/v1/verify`)
    verify.search = new URLSearchParams({
      token: tokenHash,
      type: 'recovery',
      redirect_to: `${app.appUrl}/auth/confirm`,
    }).toString()
    await page.goto(verify.href)
    await expectSignedIn(page)
    await expect(page.getByRole('heading', { name: 'Reset Password' })).toBeVisible()
    expect(page.url()).not.toContain('access_token')

    await page.locator('#new-password').fill('fresh-secret')
    await page.locator('#confirm-new-password').fill('fresh-secret')
    await page.getByRole('button', { name: 'Reset Password' }).click()
    await expect(page.getByRole('heading', { name: 'Password reset successfully' })).toBeVisible()
    const renewed = await backendClientOf('confirming').auth.signInWithPassword({
      email,
      password: 'fresh-secret',
    })
    expect(renewed.error).toBeNull()
  })

  test('a used or broken confirmation link shows the error view', async ({ page }) => {
    await page.goto(`${app.appUrl}/auth/confirm`)
    await expect(page.getByRole('heading', { name: 'Confirmation failed' })).toBeVisible()
    await expect(page.getByText('This link is invalid or has expired')).toBeVisible()
    await page.getByRole('button', { name: 'Back to Login' }).click()
    await expectSignInScreen(page)

    await page.goto(`${app.appUrl}/auth/confirm?token_hash=not-a-token&type=magiclink`)
    await expect(page.getByRole('heading', { name: 'Confirmation failed' })).toBeVisible()
    await expect(page.locator('[data-slot="app-header"]')).toHaveCount(0)
  })
})
