import { expect as baseExpect, test, type Page } from '@playwright/test'
import {
  backendClientOf,
  createAccount,
  FRAME_APPS,
  signInByKeyboard,
  uniqueEmail,
} from '../../fixtures/frame'
import { applyLayout, boxOf, LAYOUTS, settled } from '../../fixtures/layout'
import { screenshotPath } from '../../fixtures/output'

const app = FRAME_APPS.instant
const PASSWORD = 'secret-pass'
const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 120_000 })

const uniqueSlug = (prefix: string) =>
  `${prefix}-${Date.now().toString(36)}${Math.floor(Math.random() * 1000)}`

async function newAccount(prefix: string) {
  const email = uniqueEmail(prefix)
  await createAccount('instant', email, PASSWORD)
  const client = backendClientOf('instant')
  const { error } = await client.auth.signInWithPassword({ email, password: PASSWORD })
  if (error) throw error
  return { email, client }
}

/** Signs in and opens the create dialog from the switcher (inside the sheet in a narrow window). */
async function openCreateDialog(page: Page, email: string) {
  await page.goto(app.appUrl)
  await signInByKeyboard(page, email, PASSWORD)
  // The home address moves on to the personal workspace; a sheet opened before that closes with it.
  await expect.poll(() => new URL(page.url()).pathname, { timeout: 30_000 }).not.toBe('/')
  if ((page.viewportSize()?.width ?? 1280) < 768) await page.locator('[data-slot="sidebar-trigger"]').click()
  await page.locator('[data-slot="workspace-switcher"]').click()
  // The last entry of the switcher's menu creates a workspace.
  await page.getByRole('menu').getByRole('menuitem').last().click()
  const dialog = page.locator('[data-slot="create-workspace-dialog"]')
  await expect(dialog).toBeVisible()
  await settled(dialog)
  return {
    dialog,
    name: dialog.locator('#workspace-name'),
    slug: dialog.locator('#workspace-slug'),
    status: dialog.locator('[data-slot="workspace-slug-status"]'),
    mark: dialog.locator('[data-slot="workspace-slug-mark"] > *'),
  }
}

/** Where the slug's typed text ends on screen. */
function slugTextEnd(page: Page): Promise<number> {
  return page.locator('#workspace-slug').evaluate((input: HTMLInputElement) => {
    const style = getComputedStyle(input)
    const context = document.createElement('canvas').getContext('2d')!
    context.font = style.font
    return (
      input.getBoundingClientRect().left +
      parseFloat(style.borderLeftWidth) +
      parseFloat(style.paddingLeft) +
      context.measureText(input.value).width
    )
  })
}

test.describe('the create-workspace dialog', () => {
  for (const layout of LAYOUTS) {
    test(`keeps its size and the slug's marks clear of the address (${layout.name})`, async ({ page }) => {
      await applyLayout(page, layout)
      const me = await newAccount('dialog')
      const { dialog, name, slug, status, mark } = await openCreateDialog(page, me.email)
      const empty = await boxOf(dialog)

      // Accents keep their base letter in the slug made from the name.
      await name.fill('Équipe Été')
      await expect(slug).toHaveValue('equipe-ete')
      await expect(slug).toHaveClass(/border-green-600/)
      await expect(status).not.toBeEmpty()
      expect((await boxOf(dialog)).height).toBe(empty.height)
      expect((await boxOf(mark)).x).toBeGreaterThan(await slugTextEnd(page))
      await page.screenshot({ path: screenshotPath(`create-dialog-${layout.language}-${layout.width}`) })

      await slug.fill('a')
      await expect(slug).toHaveAttribute('aria-invalid', 'true')
      await expect(status).not.toBeEmpty()
      expect((await boxOf(dialog)).height).toBe(empty.height)
      expect((await boxOf(mark)).x).toBeGreaterThan(await slugTextEnd(page))
    })
  }

  test('a slug taken by someone else meanwhile is refused and checked again', async ({ page }) => {
    await page.setViewportSize({ width: 1280, height: 800 })
    const me = await newAccount('late')
    const other = await newAccount('quick')
    const { dialog, name, slug, status } = await openCreateDialog(page, me.email)
    const wanted = uniqueSlug('wanted')
    await name.fill('Taken Later')
    await slug.fill(wanted)
    await expect(status).toHaveText('Available')

    const inserted = await other.client.from('kb_workspaces').insert({ name: 'Quicker', slug: wanted })
    expect(inserted.error).toBeNull()
    await dialog.getByRole('button', { name: 'Create', exact: true }).click()

    await expect(page.locator('[data-sonner-toast]').getByText('Failed to create workspace')).toBeVisible()
    await expect(status).toHaveText('This slug is already taken')
    await expect(slug).toHaveAttribute('aria-invalid', 'true')
    await expect(dialog.getByRole('button', { name: 'Create', exact: true })).toBeDisabled()
    await expect(name).toHaveValue('Taken Later')
  })
})
