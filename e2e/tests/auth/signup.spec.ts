import { expect, test } from '@playwright/test'
import {
  expectSignedIn,
  expectSignInScreen,
  FRAME_APPS,
  latestMail,
  mailCount,
  uniqueEmail,
} from '../../fixtures/frame'

async function fillSignUp(
  page: import('@playwright/test').Page,
  email: string,
  password: string,
  confirmation: string,
) {
  await page.getByRole('button', { name: 'Sign Up' }).click()
  await page.locator('#signup-email').fill(email)
  await page.locator('#signup-password').fill(password)
  await page.locator('#confirm-password').fill(confirmation)
  await page.getByRole('button', { name: 'Sign Up' }).click()
}

test.describe('sign-up', () => {
  // Each journey runs through the real backend (password hashing, mail) on a busy machine.
  test.describe.configure({ timeout: 90_000 })

  test('checks the entry before any request', async ({ page }) => {
    const email = uniqueEmail('checks')
    let signUps = 0
    page.on('request', (request) => {
      if (request.url().includes('/auth/v1/signup')) signUps++
    })
    await page.goto(FRAME_APPS.confirming.appUrl)

    await fillSignUp(page, email, '123456', '123457')
    await expect(page.getByRole('alert')).toHaveText('Passwords do not match')

    // Five characters: the input's own minimum length refuses the form.
    await page.locator('#signup-password').fill('12345')
    await page.locator('#confirm-password').fill('12345')
    await page.getByRole('button', { name: 'Sign Up' }).last().click()
    expect(
      await page.locator('#signup-password').evaluate((input: HTMLInputElement) => input.validity.tooShort),
    ).toBe(true)
    await expect(page.getByRole('heading', { name: 'Create Account' })).toBeVisible()
    // The browser speaks for the length rule now: the earlier mismatch is no longer shown.
    await expect(page.getByRole('alert')).toHaveCount(0)
    expect(signUps).toBe(0)
    expect(await mailCount('confirming', email)).toBe(0)
  })

  test('with confirmation on: the e-mail-sent view, then the mailed link completes on the confirmation page', async ({
    page,
  }) => {
    const email = uniqueEmail('confirm')
    await page.goto(FRAME_APPS.confirming.appUrl)
    await fillSignUp(page, email, 'secret-pass', 'secret-pass')

    await expect(page.getByRole('heading', { name: 'Check your email' })).toBeVisible()
    await expect(page.getByText('We sent a confirmation email to verify your account')).toBeVisible()
    await expect(page.getByText(email)).toBeVisible()
    await expect(page.locator('[data-slot="app-header"]')).toHaveCount(0)

    const mail = await latestMail('confirming', email, 'signup')
    const link = new URL(mail.actionUrl!)
    expect(link.pathname).toBe('/auth/confirm')
    const verified = page.waitForResponse(
      (response) => response.url().includes('/auth/v1/verify') && response.request().method() === 'POST',
    )
    await page.goto(link.href)
    expect((await verified).status()).toBe(200)
    expect(page.url()).not.toContain('token_hash')
    await expectSignedIn(page)
    await expect.poll(() => new URL(page.url()).pathname).not.toBe('/auth/confirm')
  })

  test('with confirmation off: straight into the application', async ({ page }) => {
    const email = uniqueEmail('instant')
    await page.goto(FRAME_APPS.instant.appUrl)
    await fillSignUp(page, email, 'secret-pass', 'secret-pass')
    await expectSignedIn(page)
    await page.reload()
    await expectSignedIn(page)
    await expect(page.locator('[data-slot="auth-screen"]')).toHaveCount(0)
  })

  test('back from the e-mail-sent view returns to the empty form', async ({ page }) => {
    await page.goto(FRAME_APPS.confirming.appUrl)
    await fillSignUp(page, uniqueEmail('back'), 'secret-pass', 'secret-pass')
    await page.getByRole('button', { name: 'Back' }).click()
    await expect(page.getByRole('heading', { name: 'Create Account' })).toBeVisible()
    await page.getByRole('button', { name: 'Sign In' }).click()
    await expectSignInScreen(page)
  })
})
