import { expect as baseExpect, test, type Page } from '@playwright/test'
import {
  backendClientOf,
  createAccount,
  expectSignedIn,
  FRAME_APPS,
  signInThroughForm,
  uniqueEmail,
} from '../../fixtures/frame'

const app = FRAME_APPS.instant
// A busy machine makes each page step slow; the steps themselves wait on what the page shows.
const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 120_000 })
const PASSWORD = 'secret-pass'

function uniqueSlug(prefix: string): string {
  return `${prefix}-${Date.now().toString(36)}${Math.floor(Math.random() * 1000)}`
}

/** A signed-in REST client of a fresh account, and that account's personal workspace. */
async function account(prefix: string) {
  const email = uniqueEmail(prefix)
  await createAccount('instant', email, PASSWORD)
  const client = backendClientOf('instant')
  const { error } = await client.auth.signInWithPassword({ email, password: PASSWORD })
  if (error) throw error
  const { data } = await client
    .from('kb_workspaces')
    .select('id, name, slug')
    .eq('is_personal', true)
    .single()
  return { email, client, personal: data as { id: string; name: string; slug: string } }
}

async function signIn(page: Page, email: string): Promise<void> {
  await page.goto(app.appUrl)
  await signInThroughForm(page, email, PASSWORD)
  await expectSignedIn(page)
}

const switcher = (page: Page) => page.locator('[data-slot="workspace-switcher"]')

async function expectCurrent(page: Page, slug: string, name: string): Promise<void> {
  await expect(page).toHaveURL(new RegExp(`/${slug}$`))
  await expect(switcher(page)).toContainText(name)
}

test.describe('landing', () => {
  test('a new user signs up and lands in the personal workspace at "/"', async ({ page }) => {
    const email = uniqueEmail('land')
    await page.goto(app.appUrl)
    await page.getByRole('button', { name: 'Sign Up' }).click()
    await page.locator('#signup-email').fill(email)
    await page.locator('#signup-password').fill(PASSWORD)
    await page.locator('#confirm-password').fill(PASSWORD)
    await page.getByRole('button', { name: 'Sign Up' }).click()
    await expectSignedIn(page)

    const local = email.split('@')[0]!
    await expect(page).toHaveURL(/\/[a-z0-9-]+$/)
    const slug = new URL(page.url()).pathname.slice(1)
    expect(slug.startsWith(local.slice(0, 10))).toBe(true)
    await expect(switcher(page)).toContainText('Personal')
    await expect(page.locator('[data-slot="user-menu"]')).toContainText(local)
  })
})

test.describe('creating a team workspace', () => {
  test('slug from the name, its checks, a slug taken elsewhere, creation with its channel', async ({
    page,
  }) => {
    const other = await account('other')
    const takenSlug = uniqueSlug('taken')
    const inserted = await other.client
      .from('kb_workspaces')
      .insert({ name: 'Somebody Else', slug: takenSlug, is_personal: false })
    expect(inserted.error).toBeNull()

    const me = await account('creator')
    await signIn(page, me.email)
    await expectCurrent(page, me.personal.slug, me.personal.name)

    await switcher(page).click()
    await page.getByRole('menuitem', { name: 'Create workspace' }).click()
    const dialog = page.locator('[data-slot="create-workspace-dialog"]')
    await expect(dialog.getByRole('heading', { name: 'Create workspace' })).toBeVisible()

    const name = dialog.locator('#workspace-name')
    const slug = dialog.locator('#workspace-slug')
    const status = dialog.locator('[data-slot="workspace-slug-status"]')
    const create = dialog.getByRole('button', { name: 'Create', exact: true })

    await name.fill('  Design & Build Team ')
    await expect(slug).toHaveValue('design-build-team')

    const messages: Array<[string, string]> = [
      ['a', 'Minimum 2 characters'],
      ['-ab', 'Must start with a letter or number'],
      ['ab-', 'Must end with a letter or number'],
      ['a--b', 'No consecutive hyphens'],
      ['x'.repeat(31), 'Maximum 30 characters'],
      [takenSlug, 'This slug is already taken'],
    ]
    for (const [typed, message] of messages) {
      await slug.fill(typed)
      await expect(status).toHaveText(message)
      await expect(create).toBeDisabled()
    }
    // Typed text is lowered and loses its blanks; the name no longer changes the slug.
    await slug.fill('My Team')
    await expect(slug).toHaveValue('myteam')
    await name.fill('Another Name')
    await expect(slug).toHaveValue('myteam')

    const fresh = uniqueSlug('crew')
    await slug.fill(fresh)
    await expect(status).toHaveText('Available')
    await create.click()

    await expect(page.getByText('Workspace created!')).toBeVisible()
    await expect(dialog).toHaveCount(0)
    await expectCurrent(page, fresh, 'Another Name')
    await expect(switcher(page)).toContainText('Owner')
    // The current workspace stays the new one while the list refreshes.
    for (let i = 0; i < 5; i++) {
      await page.waitForTimeout(300)
      await expectCurrent(page, fresh, 'Another Name')
    }

    const { data: workspace } = await me.client.from('kb_workspaces').select('id').eq('slug', fresh).single()
    const { data: channels } = await me.client
      .from('kb_channels')
      .select('name, description, is_private, kb_channel_members (user_id)')
      .eq('workspace_id', (workspace as { id: string }).id)
    expect(channels).toHaveLength(1)
    const channel = channels![0] as {
      name: string
      description: string
      is_private: boolean
      kb_channel_members: { user_id: string }[]
    }
    expect(channel.name).toBe('general')
    expect(channel.description).toBe('General discussions for the workspace')
    expect(channel.is_private).toBe(false)
    const { data: user } = await me.client.auth.getUser()
    expect(channel.kb_channel_members.map((member) => member.user_id)).toEqual([user.user!.id])
  })

  test('closing the dialog starts it over', async ({ page }) => {
    const me = await account('reset')
    await signIn(page, me.email)
    await switcher(page).click()
    await page.getByRole('menuitem', { name: 'Create workspace' }).click()
    const dialog = page.locator('[data-slot="create-workspace-dialog"]')
    await dialog.locator('#workspace-slug').fill('typed')
    await dialog.getByRole('button', { name: 'Cancel' }).click()
    await expect(dialog).toHaveCount(0)

    await switcher(page).click()
    await page.getByRole('menuitem', { name: 'Create workspace' }).click()
    await expect(dialog.locator('#workspace-slug')).toHaveValue('')
    await dialog.locator('#workspace-name').fill('Fresh Start')
    await expect(dialog.locator('#workspace-slug')).toHaveValue('fresh-start')
  })
})

test.describe('switching', () => {
  test('from the switcher, across a reload, by address; a foreign address is not found', async ({ page }) => {
    const me = await account('switch')
    const team = uniqueSlug('team')
    expect(
      (await me.client.from('kb_workspaces').insert({ name: 'Switch Team', slug: team })).error,
    ).toBeNull()
    const stranger = await account('stranger')

    await signIn(page, me.email)
    await expectCurrent(page, me.personal.slug, me.personal.name)

    await switcher(page).click()
    const menu = page.getByRole('menu')
    await expect(menu.getByText('Teams')).toBeVisible()
    await expect(menu.getByRole('menuitem', { name: /Switch Team/ })).toContainText('Owner')
    await menu.getByRole('menuitem', { name: /Switch Team/ }).click()
    await expectCurrent(page, team, 'Switch Team')
    // Team workspaces bring their own entries.
    await expect(page.getByRole('link', { name: 'Members' })).toBeVisible()

    await page.reload()
    await expectCurrent(page, team, 'Switch Team')
    const stored = await page.evaluate(() => localStorage.getItem('workspace-storage'))
    expect(stored).not.toContain('Switch Team')

    await page.goto(`${app.appUrl}/${me.personal.slug}`)
    await expectCurrent(page, me.personal.slug, me.personal.name)
    await expect(switcher(page)).toContainText('Personal')
    await expect(page.getByRole('link', { name: 'Members' })).toHaveCount(0)

    await page.goto(`${app.appUrl}/${stranger.personal.slug}`)
    const notFound = page.locator('[data-slot="workspace-not-found"]')
    await expect(notFound).toContainText('Workspace not found')
    await expect(page.locator('[data-slot="spinner"]')).toHaveCount(0)
    await notFound.getByRole('link', { name: 'Go to my workspace' }).click()
    await expectCurrent(page, me.personal.slug, me.personal.name)
  })
})
