import { expect as baseExpect, test, type Page } from '@playwright/test'
import {
  backendClientOf,
  createAccount,
  expectSignedIn,
  FRAME_APPS,
  signInThroughForm,
  uniqueEmail,
} from '../../fixtures/frame'
import { seedStorage, storedRecord } from '../../fixtures/first-paint'
import { screenshotPath } from '../../fixtures/output'

const app = FRAME_APPS.instant
const PASSWORD = 'secret-pass'
const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 120_000 })

/** A fresh account with a team workspace beside the personal one, signed in on the page. */
async function signedIn(page: Page): Promise<{ team: string }> {
  const email = uniqueEmail('sidebar')
  await createAccount('instant', email, PASSWORD)
  const client = backendClientOf('instant')
  await client.auth.signInWithPassword({ email, password: PASSWORD })
  const team = `crew-${Date.now().toString(36)}${Math.floor(Math.random() * 1000)}`
  expect((await client.from('kb_workspaces').insert({ name: 'Night Crew', slug: team })).error).toBeNull()
  await page.goto(app.appUrl)
  await signInThroughForm(page, email, PASSWORD)
  await expectSignedIn(page)
  await expect(page).toHaveURL(/\/[a-z0-9-]+$/)
  return { team }
}

const frame = (page: Page) => page.locator('div[data-slot="sidebar"]')

async function sidebarCookie(page: Page) {
  return (await page.context().cookies()).find((cookie) => cookie.name === 'sidebar_state')
}

test.describe('sidebar', () => {
  test('collapses to icons with its shortcut and keeps that in its cookie', async ({ page }) => {
    await signedIn(page)
    await expect(page.locator('[data-slot="workspace-switcher"]')).toBeVisible()
    await expect(frame(page)).toHaveAttribute('data-state', 'expanded')
    expect(await sidebarCookie(page)).toBeUndefined()

    await page.keyboard.press('Control+b')
    await expect(frame(page)).toHaveAttribute('data-state', 'collapsed')
    await expect(frame(page)).toHaveAttribute('data-collapsible', 'icon')
    const cookie = await sidebarCookie(page)
    expect(cookie?.value).toBe('false')
    expect(cookie?.path).toBe('/')
    // Seven days, give or take the seconds the test took.
    expect(cookie!.expires - Date.now() / 1000).toBeGreaterThan(604_800 - 120)

    await page.reload()
    await expect(frame(page)).toHaveAttribute('data-state', 'collapsed')
    const width = (await page.locator('[data-slot="sidebar-container"]').boundingBox())?.width
    expect(width).toBe(56)
    // The page's header row is lower beside the icons.
    const headerHeight = async () => (await page.locator('[data-slot="app-header"]').boundingBox())?.height
    await expect.poll(headerHeight).toBe(48)
    await page.screenshot({ path: screenshotPath('sidebar-collapsed') })

    await page.locator('[data-slot="sidebar-trigger"]').click()
    await expect(frame(page)).toHaveAttribute('data-state', 'expanded')
    await expect.poll(headerHeight).toBe(64)
    expect((await sidebarCookie(page))?.value).toBe('true')
  })

  test('is a sheet on a narrow window', async ({ page }) => {
    await page.setViewportSize({ width: 600, height: 800 })
    await signedIn(page)
    const sheet = page.locator('[data-slot="sidebar"][data-mobile="true"]')
    await expect(sheet).toHaveCount(0)
    await expect(page.locator('[data-slot="workspace-switcher"]')).toHaveCount(0)

    await page.locator('[data-slot="sidebar-trigger"]').click()
    await expect(sheet).toBeVisible()
    await expect(sheet.locator('[data-slot="workspace-switcher"]')).toBeVisible()
    await page.screenshot({ path: screenshotPath('sidebar-sheet') })

    await page.keyboard.press('Escape')
    await expect(sheet).toHaveCount(0)
    await page.keyboard.press('Control+b')
    await expect(sheet).toBeVisible()
    // The desktop state is left alone by the sheet.
    expect(await sidebarCookie(page)).toBeUndefined()
  })

  test('signed-in frame: light, dark, Arabic right to left', async ({ page }) => {
    await page.setViewportSize({ width: 1280, height: 800 })
    await page.emulateMedia({ colorScheme: 'light' })
    const { team } = await signedIn(page)
    await page.goto(`${app.appUrl}/${team}`)
    await expect(page.locator('[data-slot="workspace-switcher"]')).toContainText('Night Crew')
    await expect(page.getByRole('link', { name: 'Workspace Settings' })).toBeVisible()
    // The account's initials: its e-mail begins with "sidebar-".
    await expect(page.locator('[data-slot="user-menu"] [data-slot="avatar-fallback"]')).toHaveText('S')
    await page.screenshot({ path: screenshotPath('frame-light') })

    await page.locator('[data-slot="workspace-switcher"]').click()
    await expect(page.getByRole('menu')).toBeVisible()
    await page.screenshot({ path: screenshotPath('frame-switcher-menu') })
    await page.keyboard.press('Escape')

    await page.locator('[data-slot="user-menu"]').click()
    await page.getByRole('button', { name: 'Dark' }).click()
    await expect(page.locator('html')).toHaveClass(/dark/)
    await page.keyboard.press('Escape')
    await page.screenshot({ path: screenshotPath('frame-dark') })

    await page.locator('[data-slot="workspace-switcher"]').click()
    await page.getByRole('menuitem', { name: 'Create workspace' }).click()
    await page.locator('#workspace-name').fill('Night Crew')
    await page.locator('#workspace-slug').fill(team)
    await expect(page.locator('[data-slot="workspace-slug-status"]')).toHaveText(
      'This slug is already taken',
      {
        timeout: 20_000,
      },
    )
    await page.locator('#workspace-slug').fill('a')
    await page.screenshot({ path: screenshotPath('frame-create-dialog-dark') })
    await page.keyboard.press('Escape')

    await seedStorage(page, { 'direction-storage': storedRecord({ language: 'ar', direction: 'rtl' }) })
    await page.reload()
    await expect(page.locator('html')).toHaveAttribute('dir', 'rtl')
    await expect(page.locator('[data-slot="workspace-switcher"]')).toContainText('Night Crew')
    const sidebarBox = await page.locator('[data-slot="sidebar-container"]').boundingBox()
    expect(sidebarBox!.x).toBeGreaterThan(600)
    // The frame's own texts, once left in English.
    await expect(page.locator('[data-slot="workspace-switcher"]')).toContainText('المالك')
    await expect(page.getByRole('link', { name: 'سجلات وقت الفريق' })).toBeVisible()
    await expect(page.locator('[data-slot="sidebar-trigger"]')).toHaveAccessibleName(
      'إظهار الشريط الجانبي أو إخفاؤه',
    )
    await expect(page.locator('[data-slot="sidebar-rail"]')).toHaveAttribute(
      'title',
      'إظهار الشريط الجانبي أو إخفاؤه',
    )
    await expect(page.locator('[data-slot="assistant-trigger"]')).toHaveAccessibleName('المساعد الذكي')
    await page.screenshot({ path: screenshotPath('frame-arabic-dark') })
    await page.emulateMedia({ colorScheme: 'light' })
    await page.locator('[data-slot="user-menu"]').click()
    await page
      .getByRole('button', { name: 'فاتح' })
      .or(page.getByRole('button', { name: 'Light' }))
      .click()
    await page.keyboard.press('Escape')
    await page.screenshot({ path: screenshotPath('frame-arabic-light') })
  })
})
