import { expect, test } from '@playwright/test'
import {
  backendClientOf,
  createAccount,
  expectSignedIn,
  FRAME_APPS,
  latestMail,
  uniqueEmail,
} from '../../fixtures/frame'
import { screenshotPath } from '../../fixtures/output'
import { emitShellEvent, installShellBridge } from '../../fixtures/shell-bridge'

const app = FRAME_APPS.confirming

const RETURN = 'tarmelo://auth/confirm'

/** Asks the sign-in service for a mail whose link returns to the program's own scheme. */
async function requestLink(kind: 'magiclink' | 'recovery', email: string): Promise<void> {
  const auth = backendClientOf('confirming').auth
  const { error } =
    kind === 'magiclink'
      ? await auth.signInWithOtp({ email, options: { emailRedirectTo: RETURN, shouldCreateUser: false } })
      : await auth.resetPasswordForEmail(email, { redirectTo: RETURN })
  expect(error).toBeNull()
}

test.describe('sign-in links handed over by the desktop shell', () => {
  // Each journey runs through the real backend (password hashing, mail) on a busy machine.
  test.describe.configure({ timeout: 90_000 })

  test('a start-up sign-in link signs in and leaves no token in the history', async ({ page }) => {
    const email = uniqueEmail('deeplink')
    await createAccount('confirming', email, 'secret-pass')
    await requestLink('magiclink', email)
    const mail = await latestMail('confirming', email, 'magiclink')
    expect(mail.actionUrl).toMatch(/^tarmelo:\/\/auth\/confirm\?token_hash=/)

    let verifications = 0
    page.on('request', (request) => {
      if (request.method() === 'POST' && request.url().includes('/auth/v1/verify')) verifications++
    })
    await installShellBridge(page, [mail.actionUrl!])
    await page.goto(app.appUrl)
    await expectSignedIn(page)
    await expect.poll(() => new URL(page.url()).pathname).not.toMatch(/^\/(auth\/confirm)?$/)
    await expect(page.getByText('Confirmation failed')).toHaveCount(0)
    expect(verifications).toBe(1)
    await page.screenshot({ path: screenshotPath('desktop-deep-link-signed-in') })
    expect(page.url()).not.toContain('token_hash')
    await page.goBack()
    expect(page.url()).not.toContain('token_hash')
  })

  test('a reset link in the fragment form reaches the new-password form; other targets are dropped', async ({
    page,
  }) => {
    const email = uniqueEmail('deeplink-reset')
    await createAccount('confirming', email, 'secret-pass')
    await requestLink('recovery', email)
    const mail = await latestMail('confirming', email, 'recovery')
    // Opened in the system browser, the service's own verification returns the session in the fragment.
    const hash = new URL(mail.actionUrl!.replace(/^tarmelo:/, 'http:')).searchParams.get('token_hash')!
    const verified = await fetch(
      `${app.backendUrl}/auth/v1/verify?token=${hash}&type=recovery&redirect_to=tarmelo://auth/confirm`,
      { redirect: 'manual' },
    )
    const link = verified.headers.get('location')!
    expect(link).toMatch(/^tarmelo:\/\/auth\/confirm#access_token=.*type=recovery/)

    const warnings: string[] = []
    page.on('console', (message) => {
      if (message.type() === 'warning') warnings.push(message.text())
    })
    await installShellBridge(page)
    await page.goto(app.appUrl)
    await expect(page.locator('[data-slot="auth-screen"]')).toBeVisible()
    const stolen = 'tarmelo://evil/steal?access_token=stolen-value'
    await expect.poll(() => emitShellEvent(page, 'deep-link://new-url', [stolen, link])).toBe(1)

    await expect(page.getByRole('heading', { name: 'Reset Password' })).toBeVisible()
    expect(page.url()).not.toContain('access_token')
    expect(warnings.some((text) => text.includes('names no sign-in page'))).toBe(true)
    expect(warnings.join('\n')).not.toContain('stolen-value')
  })
})
