import { expect, test } from '@playwright/test'
import {
  backendClientOf,
  createAccount,
  expectSignedIn,
  expectSignInScreen,
  FRAME_APPS,
  signInThroughForm,
  uniqueEmail,
} from '../../fixtures/frame'

const app = FRAME_APPS.instant

test.describe('password sign-in', () => {
  // Each journey runs through the real backend (password hashing, mail) on a busy machine.
  test.describe.configure({ timeout: 90_000 })

  test('a deep path opened while signed out is kept and opens after sign-in', async ({ page }) => {
    const email = uniqueEmail('deep')
    await createAccount('instant', email, 'secret-pass')
    await page.goto(`${app.appUrl}/admin/users`)
    await expectSignInScreen(page)
    expect(new URL(page.url()).pathname).toBe('/admin/users')

    await signInThroughForm(page, email, 'secret-pass')
    await expectSignedIn(page)
    // The path is kept; the page itself then tells a plain user they may not see it.
    await expect(page.getByText('Access Denied')).toBeVisible()
    expect(new URL(page.url()).pathname).toBe('/admin/users')
  })

  test("a wrong password shows the service's message; the form is disabled while it runs", async ({
    page,
  }) => {
    const email = uniqueEmail('wrong')
    await createAccount('instant', email, 'secret-pass')
    await page.goto(app.appUrl)
    // Hold the sign-in answer so the busy state can be seen.
    let release: () => void = () => undefined
    const held = new Promise<void>((resolve) => (release = resolve))
    await page.route('**/auth/v1/token**', async (route) => {
      await held
      await route.continue()
    })
    await signInThroughForm(page, email, 'not-the-password')

    const submit = page.getByRole('button', { name: 'Signing in...' })
    await expect(submit).toBeVisible()
    await expect(submit).toBeDisabled()
    for (const control of [
      page.locator('#email'),
      page.locator('#password'),
      page.getByRole('button', { name: 'Continue with Google' }),
      page.getByRole('button', { name: 'Sign in without password' }),
      page.getByRole('button', { name: 'Forgot password?' }),
      page.getByRole('button', { name: 'Sign Up' }),
    ])
      await expect(control).toBeDisabled()
    release()

    await expect(page.getByRole('alert')).toHaveText('Invalid login credentials')
    await expect(page.getByRole('button', { name: 'Sign In', exact: true })).toBeEnabled()
    await expectSignInScreen(page)

    // Switching forms leaves the error behind.
    await page.getByRole('button', { name: 'Sign Up' }).click()
    await expect(page.getByRole('heading', { name: 'Create Account' })).toBeVisible()
    await expect(page.getByRole('alert')).toHaveCount(0)
  })

  test('the session survives a reload', async ({ page }) => {
    const email = uniqueEmail('reload')
    await createAccount('instant', email, 'secret-pass')
    await page.goto(app.appUrl)
    await signInThroughForm(page, email, 'secret-pass')
    await expectSignedIn(page)
    await page.reload()
    await expectSignedIn(page)
    await expect(page.locator('[data-slot="auth-screen"]')).toHaveCount(0)
  })

  test('after signing out, another user signing in sees nothing of the first', async ({ page }) => {
    const first = uniqueEmail('first')
    const second = uniqueEmail('second')
    await createAccount('instant', first, 'secret-pass')
    await createAccount('instant', second, 'secret-pass')
    const client = backendClientOf('instant')
    await client.auth.signInWithPassword({ email: first, password: 'secret-pass' })
    const teamName = `Team of first ${Date.now()}`
    const teamSlug = `first-${Date.now().toString(36)}`
    const { error } = await client
      .from('kb_workspaces')
      .insert({ name: teamName, slug: teamSlug, is_personal: false })
    expect(error).toBeNull()

    await page.goto(`${app.appUrl}/${teamSlug}`)
    await signInThroughForm(page, first, 'secret-pass')
    await expectSignedIn(page)
    await expect(page.getByText(teamName).first()).toBeVisible()
    const firstWorkspace = await page.evaluate(() => localStorage.getItem('workspace-storage'))
    expect(firstWorkspace).toContain('currentWorkspaceId')

    await page.getByRole('button', { name: new RegExp(first) }).click()
    await page.getByRole('menuitem', { name: 'Log out' }).click()
    await expectSignInScreen(page)

    await signInThroughForm(page, second, 'secret-pass')
    await expectSignedIn(page)
    await expect(page.getByText(second).first()).toBeVisible()
    await expect(page.getByText(teamName)).toHaveCount(0)
    await expect(page.getByText(first)).toHaveCount(0)
    expect(await page.evaluate(() => localStorage.getItem('workspace-storage'))).not.toBe(firstWorkspace)
  })
})
