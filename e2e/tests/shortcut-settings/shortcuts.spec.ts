import { expect as baseExpect, test } from '@playwright/test'
import { expectSignedIn, FRAME_APPS, serviceClientOf, signInThroughForm } from '../../fixtures/frame'
import { screenshotPath } from '../../fixtures/output'
import { person } from '../../fixtures/people'

const app = FRAME_APPS.instant
const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 120_000 })
const PASSWORD = 'shortcut-pass-1'

test('a person records a shortcut, is refused one in use, and resets it', async ({ page }) => {
  const me = await person('shortcuts', PASSWORD, { full_name: 'Kim Keys' })
  await page.emulateMedia({ colorScheme: 'light' })
  await page.goto(app.appUrl)
  await signInThroughForm(page, me.email, PASSWORD)
  await expectSignedIn(page)
  await expect.poll(() => new URL(page.url()).pathname).not.toBe('/')
  const slug = new URL(page.url()).pathname.split('/')[1]
  await page.goto(`${app.appUrl}/${slug}/account`)
  await expect(page.getByText('Keyboard Shortcuts', { exact: true })).toBeVisible({ timeout: 30_000 })

  const row = (id: string) => page.locator(`[data-shortcut="${id}"]`)
  const recorder = (id: string) => row(id).locator('[data-slot="shortcut-recorder"]')

  // Alt+M is the voice recording's: the sidebar action cannot take it.
  await recorder('sidebar_toggle').click()
  await expect(row('sidebar_toggle')).toContainText('Press Esc to cancel')
  await page.keyboard.press('Alt+M')
  await expect(row('sidebar_toggle').getByRole('alert')).toHaveText('This shortcut is already in use')
  await expect(page.getByText('Already used by: Record Voice Message')).toBeVisible()
  await page.screenshot({ path: screenshotPath('shortcuts-conflict-light'), fullPage: true })
  await page.keyboard.press('Escape')
  await expect(row('sidebar_toggle').getByRole('alert')).toHaveCount(0)

  await recorder('voice_record').click()
  await page.keyboard.press('Alt+Shift+J')
  await expect(page.getByText('Shortcut saved')).toBeVisible()
  await expect(recorder('voice_record')).toHaveText('AltShiftJ')
  const stored = async () =>
    (await serviceClientOf('instant').from('kb_profiles').select('preferences').eq('id', me.id).single()).data
      ?.preferences?.keyboard_shortcuts ?? null
  await expect.poll(stored).toEqual({ voice_record: { key: 'j', modifiers: { alt: true, shift: true } } })

  await page.reload()
  await expect(recorder('voice_record')).toHaveText('AltShiftJ', { timeout: 30_000 })
  await page.emulateMedia({ colorScheme: 'dark' })
  await page.screenshot({ path: screenshotPath('shortcuts-dark'), fullPage: true })
  await page.emulateMedia({ colorScheme: 'light' })

  await row('voice_record').getByRole('button', { name: 'Reset', exact: true }).click()
  await expect(page.getByText('Shortcut reset to default')).toBeVisible()
  await expect(recorder('voice_record')).toHaveText('AltM')
  await expect(row('voice_record').getByRole('button', { name: 'Reset', exact: true })).toBeDisabled()
  await expect.poll(stored).toEqual({})
})
