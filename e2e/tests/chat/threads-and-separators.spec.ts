import { expect as baseExpect, test, type Browser, type Page } from '@playwright/test'
import { expectSignedIn, FRAME_APPS, serviceClientOf, signInThroughForm } from '../../fixtures/frame'
import { teamWithChannel } from '../../fixtures/chat'
import { screenshotPath } from '../../fixtures/output'
import { person } from '../../fixtures/people'

const app = FRAME_APPS.instant
const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 300_000 })
const PASSWORD = 'threads-pass-1'

async function signedInPage(browser: Browser, email: string): Promise<Page> {
  const page = await (await browser.newContext()).newPage()
  await page.emulateMedia({ colorScheme: 'light' })
  await page.goto(app.appUrl)
  await signInThroughForm(page, email, PASSWORD)
  await expectSignedIn(page)
  return page
}

const channelUrl = (slug: string, channelId: string) => `${app.appUrl}/${slug}/channels/${channelId}`
const composer = (page: Page) =>
  page.locator('[data-slot="channel-page"] > div [data-slot="chat-input"] textarea')
const threadPanel = (page: Page) => page.locator('[data-slot="thread-panel"]')
const message = (page: Page, text: string) => page.locator('[data-slot="message-item"]', { hasText: text })
/** Opens another conversation inside the running app, as a link would, keeping what the page holds. */
async function openInApp(page: Page, url: string): Promise<void> {
  await page.evaluate((to) => {
    window.history.pushState({}, '', to)
    window.dispatchEvent(new PopStateEvent('popstate'))
  }, new URL(url).pathname)
}

test('a thread: A replies beside the conversation, both see the count, and B reads the reply under the message', async ({
  browser,
}) => {
  const [a, b] = await Promise.all([
    person('thread-a', PASSWORD, { full_name: 'Ada Lovelace', username: 'ada_t' }),
    person('thread-b', PASSWORD, { full_name: 'Bea Rossi', username: 'bea_t' }),
  ])
  const t = await teamWithChannel(a, 'Thread team', [b])
  const asked = await b.client
    .from('kb_messages')
    .insert({ channel_id: t.channelId, content: 'Who takes the launch notes?' })
    .select('id')
    .single()
  if (asked.error) throw asked.error
  await b.client.from('kb_profiles').update({ language: 'ar' }).eq('id', b.id)
  const pageA = await signedInPage(browser, a.email)
  const pageB = await signedInPage(browser, b.email)
  await Promise.all([
    pageA.goto(channelUrl(t.slug, t.channelId)),
    pageB.goto(channelUrl(t.slug, t.channelId)),
  ])

  // A draft in the conversation stays there while A writes in the thread.
  await composer(pageA).fill('a draft for everyone')
  const question = message(pageA, 'Who takes the launch notes?')
  await question.hover()
  await question.getByRole('button', { name: 'Reply in thread' }).click()
  const panel = threadPanel(pageA)
  await expect(panel.locator('[data-slot="thread-parent"]')).toContainText('Who takes the launch notes?')
  await expect(panel).toContainText('No replies yet. Start the thread!')
  const reply = panel.locator('[data-slot="chat-input"] textarea')
  await expect(reply).toHaveAttribute('placeholder', 'Reply to thread...')
  await reply.fill('I will, @bea_t')
  await reply.press('Enter')
  await expect(panel.locator('[data-slot="thread-panel-reply"]')).toContainText('I will, @Bea Rossi')
  await expect(reply).toHaveValue('')
  await expect(composer(pageA)).toHaveValue('a draft for everyone')
  await expect(question.getByRole('button', { name: '1 reply' })).toBeVisible()

  // B, reading in Arabic, sees the count arrive and opens the reply under the message.
  const counted = message(pageB, 'Who takes the launch notes?').getByRole('button', { name: 'ردّ واحد' })
  await expect(counted).toBeVisible()
  await counted.click()
  await expect(pageB.locator('[data-slot="thread-reply-item"]')).toContainText('I will, @Bea Rossi')
  await pageB.screenshot({ path: screenshotPath('chat-thread-replies-arabic') })

  await panel.getByRole('button', { name: 'Close thread' }).click()
  await expect(panel).toHaveCount(0)
  // Written straight to the table, a second reply still reaches both counts.
  const second = await b.client.from('kb_messages').insert({
    channel_id: t.channelId,
    content: 'Thanks!',
    parent_message_id: (asked.data as { id: string }).id,
  })
  if (second.error) throw second.error
  await expect(question.getByRole('button', { name: '2 replies' })).toBeVisible()
  await expect(
    message(pageB, 'Who takes the launch notes?').getByRole('button', { name: 'ردّان' }),
  ).toBeVisible()
})

test('date lines, and the unread line where A left off after B wrote while A was away', async ({
  browser,
}) => {
  const [a, b] = await Promise.all([
    person('unread-a', PASSWORD, { full_name: 'Ada Lovelace', username: 'ada_u' }),
    person('unread-b', PASSWORD, { full_name: 'Bea Rossi', username: 'bea_u' }),
  ])
  const t = await teamWithChannel(a, 'Unread team', [b])
  const other = await a.client
    .from('kb_channels')
    .insert({ name: 'random', workspace_id: await workspaceOf(a.client, t.channelId), created_by: a.id })
    .select('id')
    .single()
  if (other.error) throw other.error
  // Older messages, as if written on earlier days.
  const day = (back: number, hour: number) => {
    const at = new Date()
    at.setDate(at.getDate() - back)
    at.setHours(hour, 0, 0, 0)
    return at
  }
  const earlier = day(3, 10)
  const seeded = await serviceClientOf('instant')
    .from('kb_messages')
    .insert([
      {
        channel_id: t.channelId,
        user_id: b.id,
        content: 'Kick-off notes are up',
        created_at: earlier.toISOString(),
      },
      {
        channel_id: t.channelId,
        user_id: a.id,
        content: 'Read them, thanks',
        created_at: day(1, 9).toISOString(),
      },
    ])
  if (seeded.error) throw seeded.error

  const pageA = await signedInPage(browser, a.email)
  await pageA.goto(channelUrl(t.slug, t.channelId))
  const lines = pageA.locator('[data-slot="date-separator"]')
  const longDate = earlier.toLocaleDateString('en-US', { month: 'long', day: 'numeric', year: 'numeric' })
  await expect(lines).toHaveText([longDate, 'Yesterday'])
  await expect(pageA.locator('[data-slot="unread-separator"]')).toHaveCount(0)

  // A second in the conversation marks it read; then A goes elsewhere and B writes three messages.
  await expect
    .poll(async () => {
      const { data } = await a.client
        .from('kb_channel_members')
        .select('last_read_at')
        .eq('channel_id', t.channelId)
        .eq('user_id', a.id)
        .single()
      return (data as { last_read_at: string | null } | null)?.last_read_at ?? null
    })
    .not.toBeNull()
  await openInApp(pageA, channelUrl(t.slug, (other.data as { id: string }).id))
  await expect(pageA.getByRole('heading', { name: 'random' })).toBeVisible()
  for (const content of ['Launch moved to Friday', 'Notes need a review', 'Who books the room?']) {
    const sent = await b.client.from('kb_messages').insert({ channel_id: t.channelId, content })
    if (sent.error) throw sent.error
  }

  await openInApp(pageA, channelUrl(t.slug, t.channelId))
  const unread = pageA.locator('[data-slot="unread-separator"]')
  await expect(unread).toHaveText('3 unread messages')
  await expect(lines).toHaveText([longDate, 'Yesterday', 'Today'])
  // The line stands right above B's first new message, under today's date line.
  const order = await pageA
    .locator('[data-slot="date-separator"], [data-slot="unread-separator"], [data-slot="message-item"]')
    .evaluateAll((rows) =>
      rows.map((row) => (row.querySelector('[data-slot="message-content"]') ?? row).textContent ?? ''),
    )
  const at = order.findIndex((text) => text === '3 unread messages')
  expect(order[at - 1]).toBe('Today')
  expect(order[at + 1]).toBe('Launch moved to Friday')
  // B's three messages are one group: one name above them.
  await expect(pageA.locator('[data-slot="message-item"][data-grouped]')).toHaveCount(2)
  await pageA.screenshot({ path: screenshotPath('chat-separators-light') })
  await pageA.emulateMedia({ colorScheme: 'dark' })
  await pageA.screenshot({ path: screenshotPath('chat-separators-dark') })

  // A's own message is never unread for A, and the line stays put after the conversation is read.
  await composer(pageA).fill('Friday works')
  await composer(pageA).press('Enter')
  await expect(message(pageA, 'Friday works')).toBeVisible()
  await expect(unread).toHaveText('3 unread messages')
})

async function workspaceOf(client: Awaited<ReturnType<typeof person>>['client'], channelId: string) {
  const { data, error } = await client.from('kb_channels').select('workspace_id').eq('id', channelId).single()
  if (error) throw error
  return (data as { workspace_id: string }).workspace_id
}
