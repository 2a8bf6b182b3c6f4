import { expect, test, type Page } from '@playwright/test'
import { screenshotPath } from '../../fixtures/output'
import { KIT_URL } from '../../fixtures/servers'

/** Collects page errors and console errors, so a test can show there were none. */
function watchErrors(page: Page): string[] {
  const errors: string[] = []
  page.on('pageerror', (error) => errors.push(error.message))
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text())
  })
  return errors
}

async function openKit(page: Page, query: string) {
  await page.goto(`${KIT_URL}${query}`)
  // The dev server compiles on first request, which is slow on a busy machine.
  await expect(page.locator('[data-kit=page]')).toBeVisible({ timeout: 30_000 })
  // The chart and the fixed popups settle after layout; the toasts after their entrance.
  await expect(page.locator('[data-slot=chart] .recharts-bar-rectangle').first()).toBeVisible()
  await expect(page.locator('[data-sonner-toast]')).toHaveCount(3)
}

test.describe('UI kit page', () => {
  test.use({ viewport: { width: 1600, height: 2000 } })
  // The dev server compiles the page from source, and a journey takes several large screenshots.
  test.describe.configure({ timeout: 180_000 })

  for (const [name, query, dir] of [
    ['kit-light', '?theme=light', 'ltr'],
    ['kit-dark', '?theme=dark', 'ltr'],
    ['kit-arabic-rtl', '?theme=light&lang=ar', 'rtl'],
    ['kit-grey-dark', '?theme=dark&palette=grey', 'ltr'],
  ] as const) {
    test(`${name}: every family renders without console errors`, async ({ page }) => {
      const errors = watchErrors(page)
      await openKit(page, query)
      await expect(page.locator('html')).toHaveAttribute('dir', dir)
      await expect(page.locator('html')).toHaveClass(query.includes('dark') ? /dark/ : /light/)
      await expect(page.getByRole('tooltip')).toContainText('Working on: Spring launch')
      await expect(page.getByRole('menu')).toBeVisible()
      await page.screenshot({ path: screenshotPath(name), fullPage: true, animations: 'disabled' })
      expect(errors).toEqual([])
    })
  }

  test('dark mode switches the chart series drawn with theme colours', async ({ page }) => {
    // The website series is configured as chart-2 in light and chart-3 in dark mode.
    const colours = () =>
      page.locator('[data-chart=chart-kit-hours]').evaluate((element) => {
        const style = getComputedStyle(element)
        const value = (name: string) => style.getPropertyValue(name).trim()
        return { website: value('--color-website'), light: value('--chart-2'), dark: value('--chart-3') }
      })
    await openKit(page, '?theme=light')
    const light = await colours()
    expect(light.website).toBe(light.light)
    await openKit(page, '?theme=dark')
    const dark = await colours()
    expect(dark.website).toBe(dark.dark)
    expect(dark.website).not.toBe(light.website)
  })

  for (const query of ['?theme=light', '?theme=dark', '?theme=dark&palette=grey']) {
    test(`initials stand out from their disc, and the disc from the card (${query})`, async ({ page }) => {
      await openKit(page, query)
      const initials = page.locator(
        '[data-kit-section^=Avatar] [data-slot=user-avatar] [data-slot=avatar-fallback]',
      )
      await expect(initials.first()).toHaveText('JD')
      const { text, disc } = await initials.first().evaluate((element) => {
        // A colour as the screen shows it, whatever notation the theme writes it in.
        const canvas = document.createElement('canvas').getContext('2d', { willReadFrequently: true })
        const luminance = (css: string) => {
          if (!canvas) throw new Error('no canvas')
          canvas.clearRect(0, 0, 1, 1)
          canvas.fillStyle = css
          canvas.fillRect(0, 0, 1, 1)
          const [r, g, b] = [...canvas.getImageData(0, 0, 1, 1).data].map((v) => {
            const c = v / 255
            return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4
          })
          return 0.2126 * r! + 0.7152 * g! + 0.0722 * b!
        }
        const contrast = (a: string, b: string) => {
          const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x)
          return (hi! + 0.05) / (lo! + 0.05)
        }
        const style = getComputedStyle(element)
        const card = getComputedStyle(element.closest('[data-kit-section]')!).backgroundColor
        return {
          text: contrast(style.color, style.backgroundColor),
          disc: contrast(style.backgroundColor, card),
        }
      })
      expect(text).toBeGreaterThanOrEqual(4.5)
      expect(disc).toBeGreaterThanOrEqual(1.4)
    })
  }

  for (const [lang, dir] of [
    ['en', 'ltr'],
    ['ar', 'rtl'],
  ] as const) {
    test(`overlays open and close from the keyboard and pointer (${dir})`, async ({ page }) => {
      const errors = watchErrors(page)
      await openKit(page, `?theme=light&lang=${lang}`)
      const shot = (name: string) =>
        page.screenshot({ path: screenshotPath(`kit-${name}-${dir}`), animations: 'disabled' })

      await page.locator('[data-kit=open-dialog]').click()
      const dialog = page.getByRole('dialog', { name: 'Create flow' })
      await expect(dialog).toBeVisible()
      await expect(dialog.getByRole('button', { name: lang === 'ar' ? 'إغلاق' : 'Close' })).toBeVisible()
      await shot('dialog')
      await page.keyboard.press('Escape')
      await expect(dialog).toBeHidden()

      await page.locator('[data-kit=open-alert-dialog]').click()
      const alert = page.getByRole('alertdialog', { name: 'Delete group?' })
      await expect(alert.getByRole('button', { name: 'Cancel' })).toBeFocused()
      await shot('alert-dialog')
      await alert.getByRole('button', { name: 'Cancel' }).click()
      await expect(alert).toBeHidden()

      await page.locator('[data-kit=open-sheet]').click()
      const sheet = page.getByRole('dialog', { name: 'AI assistant' })
      await expect(sheet).toBeVisible()
      // Once it has slid in, the sheet sits at the end side: the right edge left to right, the left
      // edge right to left.
      const edge = async () => {
        const box = await sheet.boundingBox()
        return dir === 'ltr' ? Math.round((box?.x ?? 0) + (box?.width ?? 0)) : Math.round(box?.x ?? -1)
      }
      await expect.poll(edge).toBe(dir === 'ltr' ? page.viewportSize()?.width : 0)
      await shot('sheet')
      await page.keyboard.press('Escape')
      await expect(sheet).toBeHidden()

      await page.locator('[data-kit=context-area]').click({ button: 'right' })
      const menu = page.getByRole('menu').filter({ hasText: 'Priority' })
      await expect(menu).toBeVisible()
      await menu.getByRole('menuitem', { name: 'Priority' }).hover()
      await expect(page.getByRole('menuitem', { name: 'Urgent' })).toBeVisible()
      await shot('context-menu')
      await page.keyboard.press('Escape')
      await page.keyboard.press('Escape')

      await page.locator('[data-kit=select-trigger]').click()
      await expect(page.getByRole('option', { name: 'Member' })).toBeVisible()
      await shot('select')
      await page.getByRole('option', { name: 'Member' }).click()
      await expect(page.locator('[data-kit=select-trigger]')).toHaveText('Member')

      const members = page.getByRole('combobox', { name: 'Members' })
      await members.click()
      await members.fill('wei')
      await expect(page.getByRole('option', { name: 'Chen Wei' })).toBeVisible()
      await expect(
        page.getByRole('option', { name: `${lang === 'ar' ? 'إنشاء' : 'Create'} "wei"` }),
      ).toBeVisible()
      await shot('multiple-selector')
      await page.getByRole('option', { name: 'Chen Wei' }).click()
      await expect(page.locator('[data-kit=multiple-selector] [data-slot=badge]')).toHaveCount(3)

      // Tabs: a click shows its panel; the arrow toward the reading direction's end takes the next
      // tab at once, passing over a disabled one.
      const tabs = page.locator('[data-kit=tabs]')
      await tabs.getByRole('tab', { name: 'History' }).click()
      await expect(tabs.getByRole('tabpanel')).toHaveText('The rule ran 12 times this week.')
      await page.keyboard.press(dir === 'ltr' ? 'ArrowRight' : 'ArrowLeft')
      await expect(tabs.getByRole('tab', { name: 'Settings' })).toBeFocused()
      await expect(tabs.getByRole('tab', { name: 'Settings' })).toHaveAttribute('aria-selected', 'true')
      await expect(tabs.getByRole('tabpanel')).toHaveText('Runs for every member of the flow.')
      await shot('tabs')
      await page.keyboard.press(dir === 'ltr' ? 'ArrowLeft' : 'ArrowRight')
      await expect(tabs.getByRole('tab', { name: 'History' })).toHaveAttribute('aria-selected', 'true')

      expect(errors).toEqual([])
    })
  }
})
