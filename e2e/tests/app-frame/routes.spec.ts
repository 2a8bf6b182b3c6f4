import { expect, test, type Page, type Request } from '@playwright/test'
import {
  backendClientOf,
  createAccount,
  expectSignedIn,
  FRAME_APPS,
  signInThroughForm,
  uniqueEmail,
} from '../../fixtures/frame'
import { seedStorage } from '../../fixtures/first-paint'

const app = FRAME_APPS.instant

interface Workspaces {
  personal: string
  team: string
}

async function signedInWithWorkspaces(page: Page): Promise<Workspaces> {
  const email = uniqueEmail('routes')
  await createAccount('instant', email, 'secret-pass')
  const client = backendClientOf('instant')
  await client.auth.signInWithPassword({ email, password: 'secret-pass' })
  const team = `team-${Date.now().toString(36)}${Math.floor(Math.random() * 1000)}`
  const inserted = await client
    .from('kb_workspaces')
    .insert({ name: 'Route Team', slug: team, is_personal: false })
  expect(inserted.error).toBeNull()
  const { data } = await client.from('kb_workspaces').select('slug').eq('is_personal', true).single()
  await page.goto(app.appUrl)
  await signInThroughForm(page, email, 'secret-pass')
  await expectSignedIn(page)
  return { personal: (data as { slug: string }).slug, team }
}

/** Address → where it lands and what it shows; `$team` and `$personal` stand for the slugs. */
const ROUTES: Array<{ address: string; lands?: string; shows: string | RegExp }> = [
  { address: '/account', shows: 'Hello "/account"!' },
  { address: '/admin', lands: '/admin/analytics', shows: 'Access Denied' },
  { address: '/admin/', lands: '/admin/analytics', shows: 'Access Denied' },
  { address: '/admin/users', shows: 'Access Denied' },
  { address: '/invite/some-token', shows: 'Invalid Invitation' },
  { address: '/join/some-code', shows: 'Invalid Invite' },
  { address: '/$team/account', shows: 'Account Settings' },
  { address: '/$team/activity', shows: 'Recent Activity' },
  { address: '/$team/channels', shows: 'No channels yet' },
  { address: '/$team/channels/c-1', shows: 'Channel not found or access denied' },
  { address: '/$team/consultant', shows: 'AI Business Consultant' },
  { address: '/$team/dm', shows: 'No direct message selected' },
  { address: '/$team/dm?channelId=c-1', shows: 'Channel not found or access denied' },
  { address: '/$team/groups/g-1', shows: 'Group not found' },
  { address: '/$team/invites', shows: 'Pending Invites' },
  { address: '/$team/members', lands: '/$team/members/list', shows: '1 member in Route Team' },
  { address: '/$team/members/', lands: '/$team/members/list', shows: '1 member in Route Team' },
  { address: '/$team/members/invites', shows: 'Invite Links' },
  { address: '/$team/notifications', shows: 'Notifications' },
  { address: '/$team/settings', lands: '/$team/settings/general', shows: 'General Settings' },
  { address: '/$team/settings/', lands: '/$team/settings/general', shows: 'General Settings' },
  { address: '/$team/settings/danger', shows: 'Danger Zone' },
  { address: '/$team/support', shows: 'Help & Support' },
  { address: '/$team/team-timesheets', shows: 'Team Timesheets' },
  { address: '/$personal/team-timesheets', lands: '/$personal', shows: 'My Tasks' },
  { address: '/$team/timesheets', shows: 'My Timesheets' },
  { address: '/$team/flow/f-1/kanban?highlightTask=t-1', shows: 'No flows found' },
  { address: '/$team/flow/f-1/tasks/t-1', shows: 'Task not found' },
  { address: '/$team/flow/f-1/channels', shows: 'No channel selected' },
  { address: '/$team/flow/f-1/consultant', shows: 'AI Business Consultant' },
  { address: '/$team/flow/f-1/timesheets', shows: 'My Timesheets' },
  { address: '/$team', shows: 'My Tasks' },
  { address: '/', lands: '/$personal', shows: 'My Tasks' },
  { address: '/$team/nowhere', shows: /not found/i },
]

test.describe('route tree', () => {
  // Each journey runs through the real backend (password hashing, mail) on a busy machine.
  test.describe.configure({ timeout: 90_000 })

  test.describe('every address resolves to its page or redirect', () => {
    // One account per worker, signed in through the form once; each address then opens in a fresh
    // page holding that session, as a person pasting it would.
    let signedIn: { slugs: Workspaces; storage: Record<string, string> }
    test.beforeAll(async ({ browser }) => {
      test.setTimeout(90_000)
      const context = await browser.newContext()
      const slugs = await signedInWithWorkspaces(await context.newPage())
      const { origins } = await context.storageState()
      const items = origins.find((origin) => origin.origin === app.appUrl)?.localStorage ?? []
      signedIn = { slugs, storage: Object.fromEntries(items.map(({ name, value }) => [name, value])) }
      await context.close()
    })

    for (const route of ROUTES) {
      test(route.address, async ({ page }) => {
        await seedStorage(page, signedIn.storage)
        const fill = (path: string) =>
          path.replace('$team', signedIn.slugs.team).replace('$personal', signedIn.slugs.personal)
        await page.goto(`${app.appUrl}${fill(route.address)}`)
        const expected = fill(route.lands ?? route.address.split('?')[0]!).replace(/(.)\/$/, '$1')
        await expect.poll(() => new URL(page.url()).pathname.replace(/(.)\/$/, '$1')).toBe(expected)
        const content = page.locator('[data-slot="app-content"]')
        const shown =
          typeof route.shows === 'string'
            ? content.getByText(route.shows, { exact: true }).first()
            : content.getByText(route.shows).first()
        // The first load of the frame and of the page's own chunk.
        await expect(shown).toBeVisible({ timeout: 30_000 })
        await expect(page.locator('[data-slot="app-header"]')).toBeVisible()
      })
    }
  })

  test('a move to another page once the frame is idle loads no more code', async ({ page }) => {
    const slugs = await signedInWithWorkspaces(page)
    // Watched from the start: a script asked for before the watch began would end unseen.
    const scripts: string[] = []
    const loading = new Set<Request>()
    page.on('request', (request) => {
      if (request.resourceType() !== 'script') return
      scripts.push(new URL(request.url()).pathname)
      loading.add(request)
    })
    page.on('requestfinished', (request) => loading.delete(request))
    page.on('requestfailed', (request) => loading.delete(request))
    await page.goto(`${app.appUrl}/${slugs.team}`)
    await expect(
      page.locator('[data-slot="app-content"]').getByText('My Tasks', { exact: true }),
    ).toBeVisible({
      timeout: 30_000,
    })
    // An idle callback asked for now runs after the frame's own, which asks for the pages' code.
    await page.evaluate(() => new Promise((resolve) => requestIdleCallback(resolve)))
    await expect.poll(() => loading.size, { timeout: 30_000 }).toBe(0)

    scripts.length = 0
    await page.locator(`a[href="/${slugs.team}/members/list"]`).click()
    await expect(
      page.locator('[data-slot="app-content"]').getByText('1 member in Route Team', { exact: true }),
    ).toBeVisible()
    expect(scripts).toEqual([])
  })

  test("a slug that names none of the user's workspaces cannot open team timesheets", async ({ page }) => {
    const slugs = await signedInWithWorkspaces(page)
    await page.goto(`${app.appUrl}/no-such-workspace/team-timesheets`)
    await expect.poll(() => new URL(page.url()).pathname).toBe(`/${slugs.personal}`)
  })

  test('the callback route reads an empty error as none', async ({ page }) => {
    await page.goto(`${app.appUrl}/auth/callback?error=&error_description=ignored`)
    await expect(page.getByRole('heading', { name: 'Sign in failed' })).toBeVisible()
    await expect(
      page.locator('[data-slot="auth-link-page"]').getByText('This link is invalid or has expired'),
    ).toBeVisible()
    await expect(page.locator('[data-sonner-toast]').getByText('Invalid callback')).toBeVisible()
  })
})
