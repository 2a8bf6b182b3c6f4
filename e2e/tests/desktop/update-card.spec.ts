import { expect, test } from '@playwright/test'
import { seedStorage, storedRecord } from '../../fixtures/first-paint'
import { FRAME_APPS, signInByKeyboard } from '../../fixtures/frame'
import { screenshotPath } from '../../fixtures/output'
import { person } from '../../fixtures/people'
import { installShellBridge } from '../../fixtures/shell-bridge'

const OFFER = {
  'plugin:updater|check': {
    rid: 1,
    currentVersion: '1.0.8',
    version: '1.1.0',
    date: null,
    body: 'Fixes',
    rawJson: {},
  },
}

test.describe('the update card of the desktop shell', () => {
  for (const { name, language, theme, title, version, later } of [
    {
      name: 'light',
      language: 'en',
      theme: 'light',
      title: 'Update available',
      version: 'Version 1.1.0 is ready to install',
      later: 'Later',
    },
    {
      name: 'dark-french',
      language: 'fr',
      theme: 'dark',
      title: 'Mise à jour disponible',
      version: 'La version 1.1.0 est prête à être installée',
      later: 'Plus tard',
    },
    {
      name: 'arabic',
      language: 'ar',
      theme: 'light',
      title: 'يتوفر تحديث',
      version: 'الإصدار 1.1.0 جاهز للتثبيت',
      later: 'لاحقًا',
    },
  ]) {
    test(`offers the release in the corner and goes with "Later" (${name})`, async ({ page }) => {
      await seedStorage(page, {
        'direction-storage': storedRecord({ language, direction: language === 'ar' ? 'rtl' : 'ltr' }),
        theme,
      })
      await installShellBridge(page, null, OFFER)
      await page.goto(FRAME_APPS.confirming.appUrl)
      const card = page.locator('[data-slot="update-notifier"]')
      await expect(card.getByText(title)).toBeVisible()
      await expect(card.getByText(version)).toBeVisible()
      const box = (await card.boundingBox())!
      const viewport = page.viewportSize()!
      expect(box.x + box.width).toBeLessThanOrEqual(viewport.width)
      expect(box.y + box.height).toBeLessThanOrEqual(viewport.height)
      await page.screenshot({ path: screenshotPath(`desktop-update-card-${name}`) })
      await card.getByRole('button', { name: later }).click()
      await expect(card).toHaveCount(0)
    })
  }

  test('right to left it waits in the corner away from the sidebar, clear of the user menu', async ({
    page,
  }) => {
    const someone = await person('update-rtl', 'update-pass-1')
    await seedStorage(page, { 'direction-storage': storedRecord({ language: 'ar', direction: 'rtl' }) })
    await installShellBridge(page, null, OFFER)
    await page.setViewportSize({ width: 1280, height: 800 })
    await page.goto(FRAME_APPS.instant.appUrl)
    await signInByKeyboard(page, someone.email, 'update-pass-1')
    const card = page.locator('[data-slot="update-notifier"]')
    const menu = page.locator('[data-slot="user-menu"]')
    await expect(card.getByText('يتوفر تحديث')).toBeVisible()
    await expect(menu).toBeVisible()
    const cardBox = (await card.boundingBox())!
    const menuBox = (await menu.boundingBox())!
    expect(cardBox.x + cardBox.width).toBeLessThan(menuBox.x)
    await page.screenshot({ path: screenshotPath('desktop-update-card-arabic-signed-in') })
  })
})
