import { expect as baseExpect, test, type Browser, type Page } from '@playwright/test'
import { teamWithChannel } from '../../fixtures/chat'
import { expectSignedIn, FRAME_APPS, serviceClientOf, signInThroughForm } from '../../fixtures/frame'
import { columnWithTasks, flow } from '../../fixtures/flows'
import { screenshotPath } from '../../fixtures/output'
import { person, type Person } from '../../fixtures/people'
import { installShellBridge, shellCalls } from '../../fixtures/shell-bridge'

const app = FRAME_APPS.instant
const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 240_000 })
const PASSWORD = 'notes-pass-1'
// Usernames are unique across the backend the journeys share.
const handle = (name: string) => `${name}_${Date.now().toString(36)}${Math.floor(Math.random() * 1000)}`

// The desktop shell's notification service and badge, as the window grants them.
const SHELL_ANSWERS = {
  'plugin:notification|is_permission_granted': true,
  'plugin:notification|notify': null,
  'plugin:window|set_badge_count': null,
}

async function signedInShellPage(browser: Browser, who: Person): Promise<Page> {
  const context = await browser.newContext({ viewport: { width: 1400, height: 900 } })
  const page = await context.newPage()
  await page.emulateMedia({ colorScheme: 'light' })
  await installShellBridge(page, null, SHELL_ANSWERS)
  await page.goto(app.appUrl)
  await signInThroughForm(page, who.email, PASSWORD)
  await expectSignedIn(page)
  return page
}

const sidebarCount = (page: Page) =>
  page
    .locator('[data-sidebar="menu-button"]', { hasText: 'Notifications' })
    .locator('[data-slot="count-badge"]')
/** The value of the window's badge the page set last: a count, or undefined once cleared. */
const lastBadge = async (page: Page) =>
  (await shellCalls(page, 'plugin:window|set_badge_count')).at(-1)?.value
const card = (page: Page, text: string) => page.locator('[data-slot="notification-card"]', { hasText: text })

async function post(author: Person, channelId: string, content: string) {
  const { error } = await author.client
    .from('kb_messages')
    .insert({ channel_id: channelId, user_id: author.id, content })
  expect(error).toBeNull()
}

test("B's mention of A raises A's toast, desktop notice, sidebar count and window badge; View opens the channel", async ({
  browser,
}) => {
  const ada = handle('ada')
  const [a, b] = await Promise.all([
    person('notes-a', PASSWORD, { full_name: 'Ada Lovelace', username: ada }),
    person('notes-b', PASSWORD, { full_name: 'Bea Rossi', username: handle('bea') }),
  ])
  const team = await teamWithChannel(a, 'Notice team', [b])
  const page = await signedInShellPage(browser, a)
  await page.goto(`${app.appUrl}/${team.slug}`)
  await expect(page.locator('[data-sidebar="menu-button"]', { hasText: 'Notifications' })).toBeVisible()
  await expect.poll(() => lastBadge(page)).toBeUndefined()
  await expect(sidebarCount(page)).toHaveCount(0)

  await post(b, team.channelId, `@${ada} the <i>notes</i> are ready`)
  const toast = page.locator('[data-sonner-toast]', { hasText: 'Bea Rossi mentioned you in #general' })
  await expect(toast).toBeVisible()
  await expect(toast).toContainText(`@${ada} the <i>notes</i> are ready`)
  await expect(sidebarCount(page)).toHaveText('1')
  await expect.poll(() => lastBadge(page)).toBe(1)
  expect(await shellCalls(page, 'plugin:notification|notify')).toEqual([
    { options: { title: 'Bea Rossi mentioned you in #general', body: `@${ada} the <i>notes</i> are ready` } },
  ])

  await toast.getByRole('button', { name: 'View' }).click()
  await expect(page).toHaveURL(`${app.appUrl}/${team.slug}/channels/${team.channelId}`)
  await expect(sidebarCount(page)).toHaveCount(0)
  await expect.poll(() => lastBadge(page)).toBeUndefined()
})

test('the notifications page lists mentions and assignments, marks all read with the direct messages, deletes, and opens a task; light, dark and Arabic', async ({
  browser,
}) => {
  const [ada, cleo] = [handle('ada'), handle('cleo')]
  const [a, b, c] = await Promise.all([
    person('notes-page-a', PASSWORD, { full_name: 'Ada Lovelace', username: ada }),
    person('notes-page-b', PASSWORD, { full_name: 'Bea Rossi', username: handle('bea') }),
    person('notes-page-c', PASSWORD, { full_name: 'Cleo Haddad', username: cleo }),
  ])
  expect((await c.client.from('kb_profiles').update({ language: 'ar' }).eq('id', c.id)).error).toBeNull()
  const team = await teamWithChannel(a, 'Page team', [b, c])
  const { data: workspace } = await a.client.from('kb_workspaces').select('id').eq('slug', team.slug).single()
  // Bea runs a flow with Ada and Cleo in it and gives each of them its task.
  const flowId = await flow(b, workspace!.id, 'Release')
  const service = serviceClientOf('instant')
  expect(
    (
      await service.from('kb_flow_members').insert([
        { flow_id: flowId, user_id: a.id, role: 'member' },
        { flow_id: flowId, user_id: c.id, role: 'member' },
      ])
    ).error,
  ).toBeNull()
  const [task] = await columnWithTasks(b, flowId, ['Ship the release'])
  for (const who of [a, c])
    expect(
      (await b.client.from('kb_task_assignees').insert({ task_id: task!.id, user_id: who.id })).error,
    ).toBeNull()
  await post(
    b,
    team.channelId,
    `@${ada} @${cleo} the **release notes** are ready for a last look before Friday`,
  )
  const dm = await b.client.rpc('kb_open_direct_message', { p_other_user_id: a.id })
  expect(dm.error).toBeNull()
  await post(b, (dm.data as { id: string }).id, 'Can you call me?')

  const page = await signedInShellPage(browser, a)
  await page.goto(`${app.appUrl}/${team.slug}/notifications`)
  // The page is loaded lazily, after the workspace is looked up.
  await expect(page.getByRole('heading', { name: 'Notifications' })).toBeVisible({ timeout: 60_000 })
  await expect(page.locator('[data-slot="notification-card"]')).toHaveCount(2)
  await expect(card(page, 'Bea Rossi mentioned you in #general')).toContainText(
    `@${ada} @${cleo} the release notes are ready for a last look before Friday`,
  )
  await expect(card(page, 'Bea Rossi assigned you a task')).toContainText('Ship the release')
  await expect(page.locator('[data-slot="notification-card"]', { hasText: 'Can you call me?' })).toHaveCount(
    0,
  )
  // The sidebar leaves the direct message to its conversation; the window's badge counts it.
  await expect(sidebarCount(page)).toHaveText('2')
  const dmCount = page
    .locator('[data-slot="direct-message-entry"]', { hasText: 'Bea Rossi' })
    .locator('[data-slot="count-badge"]')
  await expect(dmCount).toHaveText('1')
  await expect.poll(() => lastBadge(page)).toBe(3)
  await page.screenshot({ path: screenshotPath('notifications-light') })
  await page.emulateMedia({ colorScheme: 'dark' })
  await page.screenshot({ path: screenshotPath('notifications-dark') })
  await page.emulateMedia({ colorScheme: 'light' })

  const mention = card(page, 'Bea Rossi mentioned you in #general')
  await mention.hover()
  await mention.getByRole('button', { name: 'Delete notification' }).click()
  await expect(mention).toHaveCount(0)
  await expect(page).toHaveURL(`${app.appUrl}/${team.slug}/notifications`)

  await page.getByRole('button', { name: 'Mark all as read' }).click()
  await expect(page.getByRole('button', { name: 'Mark all as read' })).toHaveCount(0)
  await expect(card(page, 'Bea Rossi assigned you a task').locator('[data-slot="unread-dot"]')).toHaveCount(0)
  await expect(sidebarCount(page)).toHaveCount(0)
  await expect(dmCount).toHaveCount(0)
  await expect.poll(() => lastBadge(page)).toBeUndefined()
  const { data: stored } = await a.client.from('kb_notifications').select('type, is_read').order('type')
  expect(stored).toEqual([
    { type: 'dm', is_read: true },
    { type: 'task_assigned', is_read: true },
  ])

  await card(page, 'Bea Rossi assigned you a task').click()
  await expect(page).toHaveURL(`${app.appUrl}/${team.slug}/flow/${flowId}/tasks/${task!.id}`)

  const arabic = await signedInShellPage(browser, c)
  await arabic.goto(`${app.appUrl}/${team.slug}/notifications`)
  await expect(arabic.getByRole('heading', { name: 'الإشعارات' })).toBeVisible({ timeout: 60_000 })
  await expect(card(arabic, 'أشار إليك Bea Rossi في #general')).toBeVisible()
  await expect(card(arabic, 'أسند إليك Bea Rossi مهمة')).toBeVisible()
  await expect(arabic.locator('html')).toHaveAttribute('dir', 'rtl')
  await arabic.screenshot({ path: screenshotPath('notifications-arabic') })
})
