import { expect as baseExpect, test, type Browser, type Locator, type Page } from '@playwright/test'
import { expectSignedIn, FRAME_APPS, signInThroughForm } from '../../fixtures/frame'
import { teamWithChannel } from '../../fixtures/chat'
import { seedStorage } from '../../fixtures/first-paint'
import { applyLayout, type Layout } from '../../fixtures/layout'
import { screenshotPath } from '../../fixtures/output'
import { person, type Person } from '../../fixtures/people'

const app = FRAME_APPS.instant
// A busy machine makes each page step slow; the steps themselves wait on what the page shows.
const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 360_000 })
const PASSWORD = 'sections-pass-1'
// Usernames are unique across every journey of the run.
const run = `${Date.now().toString(36)}${Math.floor(Math.random() * 1000)}`
let made = 0
const username = (name: string) => `${name}_${run}_${(made += 1)}`
const LIGHT: Layout = { name: 'English, light', language: 'en', width: 1280, scheme: 'light' }

async function signedInPage(browser: Browser, who: Person, layout: Layout = LIGHT): Promise<Page> {
  const page = await (await browser.newContext()).newPage()
  await applyLayout(page, layout)
  await page.goto(app.appUrl)
  await signInThroughForm(page, who.email, PASSWORD)
  await expectSignedIn(page)
  return page
}

/** A page of its own holding another page's session, in another layout. */
async function sameSession(browser: Browser, signedIn: Page, layout: Layout): Promise<Page> {
  const { origins } = await signedIn.context().storageState()
  const items = origins.find((origin) => origin.origin === app.appUrl)?.localStorage ?? []
  const page = await (await browser.newContext()).newPage()
  await seedStorage(page, Object.fromEntries(items.map(({ name, value }) => [name, value])))
  await applyLayout(page, layout)
  return page
}

const channels = (page: Page) => page.locator('[data-slot="channel-sidebar-group"]')
const conversations = (page: Page) => page.locator('[data-slot="direct-message-sidebar-group"]')
const heading = (page: Page, name: string) =>
  page.locator('[data-slot="channel-page"] h1', { hasText: new RegExp(`^${name}$`) })
const names = (page: Page) =>
  conversations(page).locator('[data-slot="direct-message-entry"] [data-slot="conversation-name"]')
/** The listed (not archived) conversation of this name. */
const conversation = (page: Page, name: string) =>
  conversations(page)
    .locator('[data-slot="direct-message-entry"]')
    .filter({ has: page.locator('[data-slot="conversation-name"]', { hasText: new RegExp(`^${name}$`) }) })
    .getByRole('link')
const toast = (page: Page, text: string) => page.locator('[data-sonner-toast]', { hasText: text })
const composer = (page: Page) => page.locator('[data-slot="chat-input"] textarea')

async function contextMenu(entry: Locator, item: string): Promise<void> {
  await entry.click({ button: 'right' })
  await entry.page().getByRole('menuitem', { name: item }).click()
}

/** Starts a conversation from the sidebar's dialog and waits for the toast that says so. */
async function startConversation(page: Page, names: string[], told: string): Promise<void> {
  await conversations(page).getByRole('button', { name: 'New Message' }).click()
  const dialog = page.getByRole('dialog', { name: 'Start a conversation' })
  for (const name of names) {
    await dialog.getByPlaceholder('Search users...').fill(name.split(' ')[0]!.toLowerCase())
    await dialog.getByRole('option', { name }).click()
  }
  await dialog.getByPlaceholder('Search users...').fill('')
  await dialog
    .getByRole('button', { name: names.length > 1 ? `Start group (${names.length})` : 'Start conversation' })
    .click()
  // A toast lasts a few seconds: it is looked for first, before the dialog's closing is waited on.
  await expect(toast(page, told)).toBeVisible()
  await expect(dialog).toHaveCount(0)
}

test('A opens a channel, a direct and a group conversation from the sidebar, and B finds them in theirs', async ({
  browser,
}) => {
  const [a, b, c] = await Promise.all([
    person('sections-a', PASSWORD, { full_name: 'Ada Lovelace', username: username('ada') }),
    person('sections-b', PASSWORD, { full_name: 'Bea Rossi', username: username('bea') }),
    person('sections-c', PASSWORD, { full_name: 'Cleo Diaz', username: username('cleo') }),
  ])
  const team = await teamWithChannel(a, 'Sections team', [b, c])
  const pageA = await signedInPage(browser, a)
  await pageA.goto(`${app.appUrl}/${team.slug}`)

  await channels(pageA).getByRole('link', { name: 'general' }).click()
  await expect(heading(pageA, 'general')).toBeVisible({ timeout: 60_000 })
  await expect(pageA).toHaveURL(new RegExp(`/${team.slug}/channels/${team.channelId}$`))

  await expect(conversations(pageA)).toContainText('No messages yet')
  await startConversation(pageA, ['Bea Rossi'], 'Direct message opened')
  await expect(heading(pageA, 'Bea Rossi')).toBeVisible()
  await expect(pageA).toHaveURL(/\/dm\?channelId=/)
  await composer(pageA).fill('Hello Bea, just us two')
  await composer(pageA).press('Enter')
  await expect(composer(pageA)).toHaveValue('')

  await startConversation(pageA, ['Bea Rossi', 'Cleo Diaz'], 'Group conversation created')
  // The group is named after its members, in whichever order the server gave their profiles.
  const title = pageA.locator('[data-slot="channel-page"] h1')
  await expect(title).toHaveText(/^(Bea Rossi, Cleo Diaz|Cleo Diaz, Bea Rossi)$/)
  const groupName = (await title.textContent())!
  await expect(names(pageA)).toHaveText([groupName, 'Bea Rossi'])
  await expect(conversation(pageA, groupName).locator('[data-slot="group-avatar"]')).toHaveCount(2)

  // Back and forth through the sidebar, each entry marked while its conversation shows.
  await channels(pageA).getByRole('link', { name: 'general' }).click()
  await expect(heading(pageA, 'general')).toBeVisible()
  await conversation(pageA, 'Bea Rossi').click()
  await expect(heading(pageA, 'Bea Rossi')).toBeVisible()
  await expect(conversation(pageA, 'Bea Rossi')).toHaveAttribute('data-active', 'true')
  await conversation(pageA, groupName).click()
  await expect(heading(pageA, groupName)).toBeVisible()
  await expect(conversation(pageA, 'Bea Rossi')).toHaveAttribute('data-active', 'false')

  const pageB = await signedInPage(browser, b)
  await pageB.goto(`${app.appUrl}/${team.slug}`)
  await expect(names(pageB)).toHaveText([groupName, 'Ada Lovelace'])
  // A's message waits for B as an unread count on the conversation's entry.
  await expect(conversation(pageB, 'Ada Lovelace').locator('[data-slot="count-badge"]')).toHaveText('1')
  await conversation(pageB, 'Ada Lovelace').click()
  await expect(pageB.getByText('Hello Bea, just us two')).toBeVisible()

  // Starting with the same two people again opens the same group.
  const groupId = new URL(pageA.url()).searchParams.get('channelId')
  await channels(pageA).getByRole('link', { name: 'general' }).click()
  await expect(heading(pageA, 'general')).toBeVisible()
  await startConversation(pageA, ['Bea Rossi', 'Cleo Diaz'], 'Group conversation created')
  await expect(pageA).toHaveURL(new RegExp(`/dm\\?channelId=${groupId}$`))
  await expect(names(pageA)).toHaveText([groupName, 'Bea Rossi'])
})

test('a channel is created, archived with a confirmation and unarchived; a conversation A archived is unarchived by B', async ({
  browser,
}) => {
  const [a, b] = await Promise.all([
    person('archive-a', PASSWORD, { full_name: 'Ada Lovelace', username: username('ada') }),
    person('archive-b', PASSWORD, { full_name: 'Bea Rossi', username: username('bea') }),
  ])
  const team = await teamWithChannel(a, 'Archive team', [b])
  const dm = await a.client.rpc('kb_open_direct_message', { p_other_user_id: b.id })
  expect(dm.error).toBeNull()
  const pageA = await signedInPage(browser, a)
  await pageA.goto(`${app.appUrl}/${team.slug}/channels`)
  // The channels page opens the oldest channel.
  await expect(heading(pageA, 'general')).toBeVisible({ timeout: 60_000 })

  await channels(pageA).getByRole('button', { name: 'Create Channel' }).click()
  const create = pageA.getByRole('dialog', { name: 'Create Channel' })
  await expect(create.getByLabel('Name')).toBeFocused()
  await create.getByLabel('Name').fill('  release-notes  ')
  await create.getByLabel('Description (optional)').fill('What ships when')
  await create.getByLabel('Make this channel private').check()
  await create.getByRole('button', { name: 'Create Channel' }).click()
  await expect(toast(pageA, 'Channel created')).toContainText('#release-notes has been created')
  await expect(create).toHaveCount(0)
  const entry = channels(pageA).locator('[data-slot="channel-entry"]', { hasText: 'release-notes' })
  await expect(entry.locator('[data-slot="private-channel-icon"]')).toBeVisible()
  // Creating does not open the channel.
  await expect(heading(pageA, 'general')).toBeVisible()

  await contextMenu(entry, 'Archive channel')
  const confirm = pageA.getByRole('alertdialog', { name: 'Archive channel' })
  await expect(confirm).toContainText('#release-notes')
  await expect(confirm).toContainText(
    "Members will still be able to view messages but won't be able to send new ones.",
  )
  await confirm.getByRole('button', { name: 'Archive' }).click()
  await expect(toast(pageA, 'Channel archived successfully')).toBeVisible()
  await expect(confirm).toHaveCount(0)
  await expect(entry).toHaveCount(0)
  const archived = channels(pageA).getByRole('button', { name: 'Archived (1)' })
  await archived.click()
  const archivedEntry = channels(pageA).locator('[data-slot="archived-channel-entry"]', {
    hasText: 'release-notes',
  })
  await contextMenu(archivedEntry, 'Unarchive channel')
  await expect(toast(pageA, 'Channel unarchived successfully')).toBeVisible()
  await expect(entry).toBeVisible()
  await expect(archived).toHaveCount(0)

  await contextMenu(conversation(pageA, 'Bea Rossi'), 'Archive conversation')
  const archiveDm = pageA.getByRole('alertdialog', { name: 'Archive conversation' })
  await expect(archiveDm).toContainText('the conversation with')
  await expect(archiveDm).toContainText('@Bea Rossi')
  await archiveDm.getByRole('button', { name: 'Archive' }).click()
  await expect(toast(pageA, 'Conversation archived successfully')).toBeVisible()
  await expect(conversations(pageA)).toContainText('No messages yet')

  // B did not archive it and may bring it back, so A's archiving does not silence B.
  const pageB = await signedInPage(browser, b)
  await pageB.goto(`${app.appUrl}/${team.slug}`)
  await conversations(pageB).getByRole('button', { name: 'Archived (1)' }).click()
  await contextMenu(
    conversations(pageB).locator('[data-slot="archived-direct-message-entry"]', { hasText: 'Ada Lovelace' }),
    'Unarchive conversation',
  )
  await expect(toast(pageB, 'Conversation unarchived successfully')).toBeVisible()
  const live = conversation(pageB, 'Ada Lovelace')
  await live.click()
  await composer(pageB).fill('Back again')
  await composer(pageB).press('Enter')
  await expect(pageB.locator('[data-slot="message-item"]', { hasText: 'Back again' })).toBeVisible()

  // Archiving stays with whoever made the conversation: B is told so, in the toast.
  await contextMenu(live, 'Archive conversation')
  await pageB.getByRole('alertdialog').getByRole('button', { name: 'Archive' }).click()
  await expect(toast(pageB, 'You do not have permission to archive this channel')).toBeVisible()
  await expect(pageB.getByRole('alertdialog')).toBeVisible()
})

test("the flow's channels list pinned ones first, choose without moving the address, and the personal workspace goes to the board", async ({
  browser,
}) => {
  const a = await person('flowch-a', PASSWORD, { full_name: 'Ada Lovelace', username: username('ada') })
  const team = await teamWithChannel(a, 'Flow channels team')
  const { data: ws } = await a.client.from('kb_workspaces').select('id').eq('slug', team.slug).single()
  const flowId = crypto.randomUUID()
  expect(
    (
      await a.client
        .from('kb_flows')
        .insert({ id: flowId, workspace_id: (ws as { id: string }).id, name: 'Roadmap' })
    ).error,
  ).toBeNull()
  const ids: Record<string, string> = {}
  for (const name of ['alpha', 'beta', 'gamma']) {
    const made = await a.client
      .from('kb_channels')
      .insert({ name, flow_id: flowId, created_by: a.id })
      .select('id')
      .single()
    expect(made.error).toBeNull()
    ids[name] = (made.data as { id: string }).id
  }
  expect(
    (
      await a.client
        .from('kb_user_pinned_items')
        .insert({ user_id: a.id, item_type: 'channel', item_id: ids.gamma, flow_id: flowId })
    ).error,
  ).toBeNull()

  const page = await signedInPage(browser, a)
  const address = `${app.appUrl}/${team.slug}/flow/${flowId}/channels?channelId=${ids.beta}`
  await page.goto(address)
  const rows = page.locator('[data-slot="flow-channel-row"]')
  await expect(rows).toHaveText(['gamma', 'alpha', 'beta'], { timeout: 60_000 })
  await expect(rows.first().locator('[data-slot="flow-channel-pinned"]')).toBeVisible()
  await expect(heading(page, 'beta')).toBeVisible()
  await expect(rows.nth(2)).toHaveAttribute('data-selected', 'true')

  await rows.nth(1).click()
  await expect(heading(page, 'alpha')).toBeVisible()
  expect(page.url()).toBe(address)

  await contextMenu(rows.nth(1), 'Pin')
  await expect(toast(page, 'Channel pinned')).toBeVisible()
  await expect(rows).toHaveText(['alpha', 'gamma', 'beta'])

  await page.getByRole('button', { name: 'Create channel', exact: true }).click()
  const create = page.getByRole('dialog', { name: 'Create Channel' })
  await expect(create).toContainText('Create a new channel for discussions and collaboration.')
  await create.getByLabel('Name').fill('delta')
  await create.getByRole('button', { name: 'Create Channel' }).click()
  await expect(create).toHaveCount(0)
  await expect(rows).toHaveText(['alpha', 'gamma', 'beta', 'delta'])

  await contextMenu(rows.nth(2), 'Archive')
  await expect(toast(page, 'Channel archived')).toBeVisible()
  await expect(rows).toHaveText(['alpha', 'gamma', 'delta'])
  await page.getByRole('button', { name: 'Archived (1)' }).click()
  await expect(rows.last()).toHaveText('beta')

  const { data: personal } = await a.client
    .from('kb_workspaces')
    .select('id, slug')
    .eq('is_personal', true)
    .single()
  const own = personal as { id: string; slug: string }
  const ownFlow = crypto.randomUUID()
  expect(
    (await a.client.from('kb_flows').insert({ id: ownFlow, workspace_id: own.id, name: 'Mine' })).error,
  ).toBeNull()
  await page.goto(`${app.appUrl}/${own.slug}/flow/${ownFlow}/channels`)
  // The first load of the flow's frame and of the board's code.
  await expect(page).toHaveURL(new RegExp(`/${own.slug}/flow/${ownFlow}/kanban$`), { timeout: 60_000 })
})

/** Eleven group conversations of A: every set of two or more of four others. */
async function elevenConversations(a: Person, others: Person[]): Promise<void> {
  for (let mask = 0; mask < 1 << others.length; mask++) {
    const chosen = others.filter((_, i) => mask & (1 << i))
    if (chosen.length < 2) continue
    const made = await a.client.rpc('kb_open_group_conversation', { p_user_ids: chosen.map((p) => p.id) })
    expect(made.error).toBeNull()
  }
}

test('with eleven conversations ten are listed and the rest are one link away; the sections in light, dark and Arabic', async ({
  browser,
}) => {
  const [a, ...others] = await Promise.all(
    ['Ada Lovelace', 'Bea Rossi', 'Cleo Diaz', 'Dev Patel', 'Eli Park'].map((full_name, i) =>
      person(`eleven-${i}`, PASSWORD, {
        full_name,
        username: username(full_name.split(' ')[0]!.toLowerCase()),
      }),
    ),
  )
  const team = await teamWithChannel(a!, 'Eleven team', others)
  await elevenConversations(a!, others)

  const page = await signedInPage(browser, a!)
  await page.goto(`${app.appUrl}/${team.slug}`)
  await expect(conversations(page).locator('[data-slot="direct-message-entry"]')).toHaveCount(10, {
    timeout: 60_000,
  })
  const viewAll = conversations(page).getByRole('link', { name: 'View all 11 messages...' })
  await viewAll.click()
  await expect(page).toHaveURL(new RegExp(`/${team.slug}/dm$`))
  await expect(page.getByText('No direct message selected')).toBeVisible()
  await expect(
    page.getByText('Select a direct message from the sidebar or start a new conversation'),
  ).toBeVisible()

  for (const layout of [
    LIGHT,
    { name: 'English, dark', language: 'en', width: 1280, scheme: 'dark' },
    { name: 'Arabic, light', language: 'ar', width: 1280, scheme: 'light' },
  ] satisfies Layout[]) {
    // The signed-in app takes its language from the profile.
    if (layout.language === 'ar')
      expect(
        (await a!.client.from('kb_profiles').update({ language: 'ar' }).eq('id', a!.id)).error,
      ).toBeNull()
    const shown = layout === LIGHT ? page : await sameSession(browser, page, layout)
    await shown.goto(`${app.appUrl}/${team.slug}/channels/${team.channelId}`)
    await expect(heading(shown, 'general')).toBeVisible({ timeout: 60_000 })
    if (layout.language === 'ar') {
      await expect(conversations(shown)).toContainText('الرسائل المباشرة')
      await expect(conversations(shown)).toContainText('عرض كل الرسائل (11)...')
    }
    const tag = `${layout.language}-${layout.scheme}`
    await conversations(shown).scrollIntoViewIfNeeded()
    await shown.screenshot({ path: screenshotPath(`chat-sections-${tag}`) })
    await conversations(shown).locator('[data-slot="direct-message-entry"] a').first().click()
    await shown
      .locator('[data-slot="direct-message-sidebar-group"] [data-sidebar="menu-button"]')
      .last()
      .click()
    await expect(shown.locator('[data-slot="new-conversation-dialog"]')).toBeVisible()
    await shown.locator('[data-slot="new-conversation-dialog"] [data-slot="command-item"]').first().click()
    await shown.screenshot({ path: screenshotPath(`chat-new-conversation-${tag}`), animations: 'disabled' })
  }
})
