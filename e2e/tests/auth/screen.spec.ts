import { expect, test } from '@playwright/test'
import { screenshotPath } from '../../fixtures/output'
import { expectTakenOver, seedStorage, storedRecord } from '../../fixtures/first-paint'
import { FRAME_APPS } from '../../fixtures/frame'

const app = FRAME_APPS.confirming

test.describe('sign-in screen', () => {
  test('light and dark', async ({ page }) => {
    await page.emulateMedia({ colorScheme: 'light' })
    await page.goto(app.appUrl)
    await expect(page.getByRole('heading', { name: 'Tarmelo' })).toBeVisible()
    await expect(page.getByRole('img', { name: 'Tarmelo' })).toBeVisible()
    await page.screenshot({ path: screenshotPath('sign-in-light'), fullPage: true })

    await page.emulateMedia({ colorScheme: 'dark' })
    await expect(page.locator('html')).toHaveClass(/dark/)
    await page.screenshot({ path: screenshotPath('sign-in-dark'), fullPage: true })
  })

  test('Arabic is right to left', async ({ page }) => {
    await page.emulateMedia({ colorScheme: 'light' })
    await seedStorage(page, { 'direction-storage': storedRecord({ language: 'ar', direction: 'rtl' }) })
    await page.goto(app.appUrl)
    await expect(page.locator('html')).toHaveAttribute('dir', 'rtl')
    await expectTakenOver(page)
    const email = page.locator('#email')
    const [emailBox, passwordBox] = await Promise.all([
      page.locator('label[for="email"]').boundingBox(),
      email.boundingBox(),
    ])
    // The label starts at the right edge of the field.
    expect(Math.abs(emailBox!.x + emailBox!.width - (passwordBox!.x + passwordBox!.width))).toBeLessThan(2)
    await page.screenshot({ path: screenshotPath('sign-in-arabic'), fullPage: true })
    await page.getByRole('button', { name: /نسيت|Forgot/ }).click()
    await page.screenshot({ path: screenshotPath('sign-in-arabic-reset'), fullPage: true })
  })
})
