import { expect as baseExpect, test, type Page } from '@playwright/test'
import {
  backendClientOf,
  createAccount,
  FRAME_APPS,
  signInByKeyboard,
  uniqueEmail,
} from '../../fixtures/frame'
import {
  applyLayout,
  boxOf,
  expectWholeText,
  LAYOUTS,
  nextToastAtRest,
  overlap,
  settled,
} from '../../fixtures/layout'
import { screenshotPath } from '../../fixtures/output'

const app = FRAME_APPS.instant
const PASSWORD = 'secret-pass'
const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 120_000 })

const uniqueSlug = (prefix: string) =>
  `${prefix}-${Date.now().toString(36)}${Math.floor(Math.random() * 1000)}`

/** A fresh account owning a team workspace beside its personal one, signed in with the team open. */
async function signedInWithTeam(page: Page, teamName: string): Promise<string> {
  const email = uniqueEmail('narrow')
  await createAccount('instant', email, PASSWORD)
  const client = backendClientOf('instant')
  await client.auth.signInWithPassword({ email, password: PASSWORD })
  const team = uniqueSlug('team')
  expect((await client.from('kb_workspaces').insert({ name: teamName, slug: team })).error).toBeNull()
  await page.goto(`${app.appUrl}/${team}`)
  await signInByKeyboard(page, email, PASSWORD)
  await expect(page).toHaveURL(new RegExp(`/${team}$`))
  return team
}

const sheet = (page: Page) => page.locator('[data-slot="sidebar"][data-mobile="true"]')
const switcher = (page: Page) => page.locator('[data-slot="workspace-switcher"]')

async function openSheet(page: Page): Promise<void> {
  await page.locator('[data-slot="sidebar-trigger"]').click()
  await expect(sheet(page)).toBeVisible()
}

async function expectSheetGone(page: Page): Promise<void> {
  await expect(sheet(page)).toHaveCount(0)
  await expect(page.locator('[data-slot="sheet-overlay"]')).toHaveCount(0)
}

test.describe('the sidebar in a narrow window', () => {
  test('the sheet goes away when a page is opened from it', async ({ page }) => {
    await page.setViewportSize({ width: 700, height: 800 })
    const team = await signedInWithTeam(page, 'Night Crew')

    await openSheet(page)
    await sheet(page).getByRole('link', { name: 'My Timesheets' }).click()
    await expect(page).toHaveURL(new RegExp(`/${team}/timesheets$`))
    await expectSheetGone(page)

    await openSheet(page)
    await switcher(page).click()
    await page.getByRole('menu').getByRole('menuitem').first().click()
    await expect(page).not.toHaveURL(new RegExp(`/${team}`))
    await expectSheetGone(page)

    await openSheet(page)
    await switcher(page).click()
    await page.getByRole('menuitem', { name: 'Create workspace' }).click()
    const created = uniqueSlug('made')
    await page.locator('#workspace-name').fill('Made Here')
    await page.locator('#workspace-slug').fill(created)
    await expect(page.locator('[data-slot="workspace-slug-status"]')).toHaveText('Available')
    await page.getByRole('button', { name: 'Create', exact: true }).click()
    await expect(page).toHaveURL(new RegExp(`/${created}$`))
    await expectSheetGone(page)
    await expect(page.locator('[data-slot="create-workspace-dialog"]')).toHaveCount(0)
  })
})

test.describe('names, entries and toasts in both directions', () => {
  const teamName = 'Design Studio International'

  for (const layout of LAYOUTS) {
    test(`names take the room they need and toasts leave the breadcrumb clear (${layout.name})`, async ({
      page,
    }) => {
      await applyLayout(page, layout)
      await signedInWithTeam(page, teamName)
      const narrow = layout.width < 768
      if (narrow) await openSheet(page)
      // The trigger cuts a long name but keeps it whole in its tooltip.
      await expect(switcher(page).locator('[title]').first()).toHaveAttribute('title', teamName)
      const sidebar = page.locator(narrow ? '[data-mobile="true"]' : '[data-slot="sidebar-inner"]')
      // The owner's entries include the long one ("Workspace Settings" in French).
      await expect(sidebar.locator('a[href$="/settings"]')).toBeVisible()
      await expectWholeText(sidebar.locator('[data-sidebar="menu-button"] > span'))
      await page.screenshot({ path: screenshotPath(`sidebar-entries-${layout.language}-${layout.width}`) })

      await switcher(page).click()
      const menu = page.getByRole('menu')
      await expectWholeText(menu.locator('[data-slot="workspace-name"]'))
      const current = menu.getByRole('menuitem').filter({ has: page.locator('[data-slot="badge"]') })
      const name = await boxOf(current.locator('[data-slot="workspace-name"]'))
      const badge = await boxOf(current.locator('[data-slot="badge"]'))
      const active = await boxOf(current.locator('[data-slot="workspace-active"]'))
      expect(overlap(name, badge)).toBe(false)
      expect(overlap(name, active)).toBe(false)
      expect(overlap(badge, active)).toBe(false)
      // Beside the sidebar the page stays in sight: its breadcrumb and its title (hidden from the
      // accessibility tree while the menu is open, so found by their markup).
      await settled(menu)
      if (!narrow)
        for (const behind of [page.locator('[data-slot="breadcrumb"]'), page.locator('main h1')])
          expect(overlap(await boxOf(menu), await boxOf(behind))).toBe(false)
      await page.screenshot({ path: screenshotPath(`switcher-menu-${layout.language}-${layout.width}`) })

      await page.keyboard.press('Escape')
      await expect(menu).toHaveCount(0)

      // Creating a workspace ends with a toast over the page's header.
      await switcher(page).click()
      await page.getByRole('menu').getByRole('menuitem').last().click()
      const dialog = page.locator('[data-slot="create-workspace-dialog"]')
      await dialog.locator('#workspace-name').fill('Toast Crew')
      await dialog.locator('#workspace-slug').fill(uniqueSlug('toast'))
      await expect(dialog.locator('button[type="submit"]')).toBeEnabled()
      const breadcrumb = await boxOf(page.locator('[data-slot="breadcrumb"]'))
      const toast = nextToastAtRest(page)
      await dialog.locator('button[type="submit"]').click()
      const rest = await toast
      expect(overlap(rest, breadcrumb), JSON.stringify({ rest, breadcrumb })).toBe(false)
      await page.screenshot({ path: screenshotPath(`toast-header-${layout.language}-${layout.width}`) })
    })
  }
})
