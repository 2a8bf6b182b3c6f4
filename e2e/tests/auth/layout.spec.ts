import { expect, test, type Page } from '@playwright/test'
import { FRAME_APPS, uniqueEmail } from '../../fixtures/frame'
import { applyLayout, boxOf, LAYOUTS, nextToastAtRest, overlap } from '../../fixtures/layout'
import { screenshotPath } from '../../fixtures/output'

const app = FRAME_APPS.instant

/** The page's content sits in the middle of the window, both ways. */
async function expectCentred(page: Page, selector: string): Promise<void> {
  const box = await boxOf(page.locator(selector))
  const viewport = page.viewportSize()!
  expect(Math.abs(box.y - (viewport.height - box.y - box.height))).toBeLessThanOrEqual(2)
  expect(Math.abs(box.x - (viewport.width - box.x - box.width))).toBeLessThanOrEqual(2)
}

const RESULT = '[data-slot="auth-link-page"] > div'
const BADGE = '[data-slot="auth-result-badge"]'

test.describe('signed-out link pages and the sign-in card', () => {
  test.describe.configure({ timeout: 90_000 })

  for (const layout of LAYOUTS) {
    test(`a link's result is centred and its toast leaves the badge clear (${layout.name})`, async ({
      page,
    }) => {
      await applyLayout(page, layout)
      await page.goto(`${app.appUrl}/auth/callback?error=access_denied&error_description=The+user+cancelled`)
      const toast = await nextToastAtRest(page)
      expect(overlap(toast, await boxOf(page.locator(BADGE)))).toBe(false)
      await expectCentred(page, RESULT)
      await page.screenshot({ path: screenshotPath(`link-result-${layout.language}-${layout.width}`) })

      await page.goto(`${app.appUrl}/auth/confirm`)
      await expect(page.locator(BADGE)).toBeVisible()
      await expect(page.locator('[data-slot="auth-link-page"] button')).toBeVisible()
      await expectCentred(page, RESULT)
    })
  }

  for (const layout of [LAYOUTS[0]!, LAYOUTS[3]!]) {
    test(`the sign-in card keeps its place when an error appears (${layout.name})`, async ({ page }) => {
      await applyLayout(page, layout)
      await page.goto(app.appUrl)
      const card = page.locator('[data-slot="auth-screen"] form')
      await expect(card).toBeVisible()
      const before = await boxOf(card)
      await page.locator('#email').fill(uniqueEmail('nobody'))
      await page.locator('#password').fill('wrong-pass')
      await page.locator('#password').press('Enter')
      await expect(page.locator('[data-slot="auth-error"]')).toBeVisible()
      expect(await boxOf(card)).toEqual(before)
      await page.screenshot({ path: screenshotPath(`sign-in-error-${layout.language}-${layout.width}`) })
    })
  }
})
