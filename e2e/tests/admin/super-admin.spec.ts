import { expect as baseExpect, test } from '@playwright/test'
import { expectSignedIn, FRAME_APPS, serviceClientOf, signInThroughForm } from '../../fixtures/frame'
import { screenshotPath } from '../../fixtures/output'
import { person } from '../../fixtures/people'

const app = FRAME_APPS.instant
const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 150_000 })
const PASSWORD = 'super-admin-pass-1'

test('a super admin reads the statistics, finds users, promotes one and deletes another, in light, dark and Arabic', async ({
  browser,
}) => {
  const tag = Math.random().toString(36).slice(2, 8)
  const [admin, promoted, leaving] = await Promise.all([
    person('super-admin', PASSWORD, { full_name: `Root ${tag}` }),
    person('promoted', PASSWORD, { full_name: `Pat ${tag}`, username: `pat_${tag}` }),
    person('leaving', PASSWORD, { full_name: `Lee ${tag}` }),
  ])
  const flag = await serviceClientOf('instant')
    .from('kb_profiles')
    .update({ is_super_admin: true })
    .eq('id', admin.id)
  expect(flag.error).toBeNull()

  const context = await browser.newContext({ viewport: { width: 1400, height: 1000 } })
  const page = await context.newPage()
  await page.emulateMedia({ colorScheme: 'light' })
  await page.goto(app.appUrl)
  await signInThroughForm(page, admin.email, PASSWORD)
  await expectSignedIn(page)

  await page.getByRole('link', { name: 'Super Admin' }).click()
  await expect.poll(() => new URL(page.url()).pathname).toBe('/admin/analytics')
  await expect(page.getByRole('heading', { name: 'Platform Overview' })).toBeVisible({ timeout: 30_000 })
  // By the card's own title: "Total Users" also says "2 super admins" once two exist.
  const card = (title: string) =>
    page.locator('[data-slot="stat-card"]').filter({ has: page.getByText(title, { exact: true }) })
  await expect(card('Total Users')).toContainText(/\d+ super admins?/)
  await expect(card('Super Admins')).toContainText('Platform administrators')
  await expect(page.locator('.recharts-area-area').first()).toBeVisible()
  await page.screenshot({ path: screenshotPath('admin-analytics-light'), fullPage: true })
  await page.emulateMedia({ colorScheme: 'dark' })
  await page.screenshot({ path: screenshotPath('admin-analytics-dark'), fullPage: true })
  await page.emulateMedia({ colorScheme: 'light' })

  await page.getByRole('link', { name: 'Users' }).click()
  await page.getByPlaceholder('Search by name, username, or email...').fill(tag)
  const rows = page.locator('tbody tr[data-user-id]')
  await expect(rows).toHaveCount(3)
  await expect(page.getByText('3 users', { exact: true })).toBeVisible()
  // Super admins first, then by name.
  await expect(rows.nth(0)).toContainText(`Root ${tag}`)
  await expect(rows.nth(1)).toContainText(`Lee ${tag}`)
  const own = rows.nth(0)
  await expect(own.getByRole('switch')).toBeDisabled()

  const patRow = rows.filter({ hasText: `@pat_${tag}` })
  await patRow.getByRole('switch', { name: 'Make super admin' }).click()
  await expect(page.getByText('User promoted to super admin')).toBeVisible()
  await expect(patRow.getByRole('switch', { name: 'Remove super admin' })).toBeChecked()
  const stored = await serviceClientOf('instant')
    .from('kb_profiles')
    .select('is_super_admin')
    .eq('id', promoted.id)
    .single()
  expect(stored.data).toEqual({ is_super_admin: true })

  await rows
    .filter({ hasText: `Lee ${tag}` })
    .getByRole('button', { name: `Actions for Lee ${tag}` })
    .click()
  await page.getByRole('menuitem', { name: 'Delete User' }).click()
  const dialog = page.getByRole('alertdialog')
  await expect(dialog).toContainText(`Are you sure you want to delete Lee ${tag}?`)
  await dialog.getByRole('button', { name: 'Delete' }).click()
  await expect(page.getByText('User deleted successfully')).toBeVisible()
  await expect(rows).toHaveCount(2)
  const gone = await serviceClientOf('instant').from('kb_profiles').select('id').eq('id', leaving.id)
  expect(gone.data).toEqual([])
  await page.screenshot({ path: screenshotPath('admin-users-light'), fullPage: true })

  await page.evaluate(() =>
    localStorage.setItem(
      'direction-storage',
      JSON.stringify({ state: { language: 'ar', direction: 'rtl' }, version: 0 }),
    ),
  )
  await page.reload()
  await expect(page.getByRole('heading', { name: 'المشرف العام' })).toBeVisible({ timeout: 30_000 })
  await page.getByPlaceholder('ابحث بالاسم أو اسم المستخدم أو البريد الإلكتروني...').fill(tag)
  await expect(rows).toHaveCount(2)
  await page.screenshot({ path: screenshotPath('admin-users-arabic'), fullPage: true })
  await context.close()
})

test('a signed-in user without the flag is denied the area and has no entry to it', async ({ page }) => {
  const someone = await person('not-admin', PASSWORD, { full_name: 'Nora Normal' })
  await page.goto(app.appUrl)
  await signInThroughForm(page, someone.email, PASSWORD)
  await expectSignedIn(page)
  await expect(page.getByRole('link', { name: 'Support' })).toBeVisible()
  await expect(page.getByRole('link', { name: 'Super Admin' })).toHaveCount(0)
  await page.goto(`${app.appUrl}/admin/users`)
  await expect(page.getByRole('heading', { name: 'Access Denied' })).toBeVisible({ timeout: 30_000 })
  await expect(page.getByText("You don't have permission to access this area.")).toBeVisible()
})
