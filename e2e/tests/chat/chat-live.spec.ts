import { expect as baseExpect, test, type Browser, type Locator, type Page } from '@playwright/test'
import { expectSignedIn, FRAME_APPS, signInThroughForm } from '../../fixtures/frame'
import { teamWithChannel } from '../../fixtures/chat'
import { screenshotPath } from '../../fixtures/output'
import { person } from '../../fixtures/people'

const app = FRAME_APPS.instant
// A busy machine makes each page step slow; the steps themselves wait on what the page shows.
const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 300_000 })
const PASSWORD = 'chat-pass-1'

async function signedInPage(browser: Browser, email: string): Promise<Page> {
  const context = await browser.newContext()
  const page = await context.newPage()
  await page.emulateMedia({ colorScheme: 'light' })
  await page.goto(app.appUrl)
  await signInThroughForm(page, email, PASSWORD)
  await expectSignedIn(page)
  return page
}

const channelUrl = (slug: string, channelId: string) => `${app.appUrl}/${slug}/channels/${channelId}`
const composer = (page: Page) => page.locator('[data-slot="chat-input"] textarea')
/** Opens another conversation inside the running app, as a link would, keeping what the page holds. */
async function openInApp(page: Page, url: string): Promise<void> {
  await page.evaluate((to) => {
    window.history.pushState({}, '', to)
    window.dispatchEvent(new PopStateEvent('popstate'))
  }, new URL(url).pathname)
}
const message = (page: Page, text: string) => page.locator('[data-slot="message-item"]', { hasText: text })

/**
 * How far a message's text starts from its author's name, on the page's start side: the text keeps
 * its own direction, and still stands under the name.
 */
async function textOffsetFromAuthor(item: Locator): Promise<number> {
  return item.evaluate((element) => {
    const rtl = getComputedStyle(document.documentElement).direction === 'rtl'
    const content = element.querySelector('[data-slot="message-content"]')!
    const range = document.createRange()
    range.selectNodeContents(document.createTreeWalker(content, NodeFilter.SHOW_TEXT).nextNode()!)
    const text = range.getBoundingClientRect()
    const name = element.querySelector('[data-slot="message-author"]')!.getBoundingClientRect()
    return Math.round(rtl ? name.right - text.right : text.left - name.left)
  })
}

test('A and B chat live in a channel: mentions, slash commands, edits, deletes, and markup shown as text', async ({
  browser,
}) => {
  const [a, b] = await Promise.all([
    person('chat-a', PASSWORD, { full_name: 'Ada Lovelace', username: 'ada' }),
    person('chat-b', PASSWORD, { full_name: 'Bea Rossi', username: 'bea' }),
  ])
  const t = await teamWithChannel(a, 'Chat team', [b])
  const pageA = await signedInPage(browser, a.email)
  const pageB = await signedInPage(browser, b.email)
  await Promise.all([
    pageA.goto(channelUrl(t.slug, t.channelId)),
    pageB.goto(channelUrl(t.slug, t.channelId)),
  ])
  await expect(pageA.getByRole('heading', { name: 'general' })).toBeVisible({ timeout: 60_000 })
  await expect(pageB.getByText('No messages yet. Start the conversation!')).toBeVisible()

  // A slash command, then a mention picked from the menu.
  const box = composer(pageA)
  await box.click()
  await box.pressSequentially('/bo')
  await expect(pageA.locator('[data-slot="slash-command-menu"]')).toContainText('Bold')
  await box.press('Enter')
  await expect(box).toHaveValue('**bold**')
  await box.pressSequentially(' hello @be')
  const menu = pageA.locator('[data-slot="mention-menu"]')
  await expect(menu).toContainText('Bea Rossi')
  await box.press('Enter')
  await expect(box).toHaveValue('**bold** hello @bea ')
  // The composer's Ctrl+B makes a word bold and nothing else: the sidebar's own Ctrl+B stays out.
  await box.pressSequentially('now')
  for (let i = 0; i < 3; i++) await box.press('Shift+ArrowLeft')
  await box.press('Control+b')
  await expect(box).toHaveValue('**bold** hello @bea **now**')
  await expect(pageA.locator('div[data-slot="sidebar"]')).toHaveAttribute('data-state', 'expanded')
  await box.press('Enter')
  await expect(box).toHaveValue('')

  const sent = message(pageB, 'hello')
  await expect(sent.locator('strong')).toHaveText(['bold', 'now'])
  // A pill names the person mentioned.
  await expect(sent.locator('[data-mention="bea"]')).toHaveText('@Bea Rossi')

  // Markup and scripts stay text on the other screen.
  let alerted = false
  pageB.on('dialog', (dialog) => {
    alerted = true
    void dialog.dismiss()
  })
  await box.fill('<img src=x onerror="alert(1)"> <script>alert(2)</script> [x](javascript:alert(3))')
  await box.press('Enter')
  const payload = message(pageB, 'onerror')
  await expect(payload).toContainText('<img src=x onerror="alert(1)"> <script>alert(2)</script> x')
  await expect(payload.locator('img, script, a')).toHaveCount(0)
  expect(alerted).toBe(false)

  // B writes back; A edits the first message and deletes the second, and B sees both at once.
  await composer(pageB).fill('Nice to see you, @ada')
  await composer(pageB).press('Enter')
  await expect(message(pageA, 'Nice to see you')).toBeVisible()
  await pageA.screenshot({ path: screenshotPath('chat-channel-light') })
  // The toolbar takes the new mode's colours the moment the mode changes, fading from nothing.
  await pageA.evaluate(() => {
    const bold = document.querySelector('[data-slot="chat-input"] button[aria-label="Bold"]')!
    const page = window as unknown as { modeSwitched: Promise<string[]> }
    page.modeSwitched = new Promise((resolve) =>
      new MutationObserver((_, observer) => {
        observer.disconnect()
        resolve([getComputedStyle(bold).color, getComputedStyle(document.body).color])
      }).observe(document.documentElement, { attributes: true, attributeFilter: ['class'] }),
    )
  })
  await pageA.emulateMedia({ colorScheme: 'dark' })
  const [boldColour, textColour] = await pageA.evaluate(
    () => (window as unknown as { modeSwitched: Promise<string[]> }).modeSwitched,
  )
  expect(boldColour).toBe(textColour)
  await pageA.screenshot({ path: screenshotPath('chat-channel-dark') })

  const first = message(pageA, 'hello')
  await first.hover()
  await first.getByRole('button', { name: 'Edit' }).click()
  await first.getByRole('textbox', { name: 'Edit' }).fill('hello again')
  await first.getByRole('button', { name: 'Save' }).click()
  await expect(message(pageB, 'hello again')).toContainText('(edited)')
  const second = message(pageA, 'onerror')
  await second.hover()
  await second.getByRole('button', { name: 'Delete' }).click()
  await pageA.getByRole('alertdialog').getByRole('button', { name: 'Delete' }).click()
  await expect(message(pageB, 'onerror')).toHaveCount(0)
  await expect(pageB.locator('[data-slot="message-item"]')).toHaveCount(2)
})

/** A 3000 x 1000 picture made in the page and dropped on the composer. */
async function dropPicture(page: Page): Promise<void> {
  await page.locator('[data-slot="chat-input"]').evaluate(async (target) => {
    const canvas = document.createElement('canvas')
    canvas.width = 3000
    canvas.height = 1000
    const context = canvas.getContext('2d')!
    context.fillStyle = '#2563eb'
    context.fillRect(0, 0, 3000, 1000)
    context.fillStyle = '#f59e0b'
    context.fillRect(1000, 250, 1000, 500)
    const blob = await new Promise<Blob>((resolve) => canvas.toBlob((b) => resolve(b!), 'image/png'))
    const data = new DataTransfer()
    data.items.add(new File([blob], 'banner.png', { type: 'image/png' }))
    for (const type of ['dragover', 'drop']) {
      target.dispatchEvent(new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true }))
    }
  })
}

test('a direct conversation keeps its own draft, sends a re-encoded picture, and shows each message in its direction', async ({
  browser,
}) => {
  const [a, b] = await Promise.all([
    person('dm-a', PASSWORD, { full_name: 'Ada Lovelace', username: 'ada2' }),
    person('dm-b', PASSWORD, { full_name: 'Bea Rossi', username: 'bea2' }),
  ])
  const t = await teamWithChannel(a, 'Chat team', [b])
  const dm = await a.client.rpc('kb_open_direct_message', { p_other_user_id: b.id })
  if (dm.error) throw dm.error
  const dmId = (dm.data as { id: string }).id
  await b.client.from('kb_profiles').update({ language: 'ar' }).eq('id', b.id)
  const pageA = await signedInPage(browser, a.email)
  const pageB = await signedInPage(browser, b.email)

  // Text written in the channel stays there while A writes in the conversation.
  await pageA.goto(channelUrl(t.slug, t.channelId))
  await composer(pageA).fill('meant for the channel')
  await openInApp(pageA, channelUrl(t.slug, dmId))
  await expect(pageA.getByRole('heading', { name: 'Bea Rossi' })).toBeVisible({ timeout: 60_000 })
  await expect(composer(pageA)).toHaveValue('')

  await pageB.goto(channelUrl(t.slug, dmId))
  await expect(pageB.locator('html')).toHaveAttribute('dir', 'rtl')
  await expect(pageB.getByRole('heading', { name: 'Ada Lovelace' })).toBeVisible({ timeout: 60_000 })

  await dropPicture(pageA)
  const thumb = pageA.locator('[data-slot="pending-image-strip"] [data-status]')
  await expect(thumb).toHaveAttribute('data-status', 'pending')
  await composer(pageA).fill('The banner')
  await composer(pageA).press('Enter')
  await expect(pageA.locator('[data-slot="pending-image-strip"]')).toHaveCount(0)

  const picture = message(pageB, 'The banner').locator('[data-slot="attachment-image-grid"] img')
  await expect(picture).toBeVisible()
  await expect
    .poll(() => picture.evaluate((img: HTMLImageElement) => img.complete && img.naturalWidth > 0))
    .toBe(true)
  const { data: stored } = await b.client.from('kb_message_attachments').select('file_type, width, height')
  expect(stored).toEqual([{ file_type: 'image/webp', width: 2048, height: 683 }])

  await composer(pageB).fill('مرحبا يا آدا، الصورة جميلة')
  await composer(pageB).press('Enter')
  await expect(message(pageA, 'مرحبا')).toBeVisible()
  await expect(message(pageB, 'مرحبا').locator('[data-slot="message-content"]')).toHaveAttribute('dir', 'rtl')
  await expect(message(pageB, 'The banner').locator('[data-slot="message-content"]')).toHaveAttribute(
    'dir',
    'ltr',
  )
  expect(Math.abs(await textOffsetFromAuthor(message(pageB, 'The banner')))).toBeLessThanOrEqual(2)
  expect(Math.abs(await textOffsetFromAuthor(message(pageA, 'مرحبا')))).toBeLessThanOrEqual(2)
  await pageB.screenshot({ path: screenshotPath('chat-direct-arabic') })
  await pageB.emulateMedia({ colorScheme: 'dark' })
  await pageB.screenshot({ path: screenshotPath('chat-direct-arabic-dark') })
  await pageA.screenshot({ path: screenshotPath('chat-direct-english') })

  await openInApp(pageA, channelUrl(t.slug, t.channelId))
  await expect(composer(pageA)).toHaveValue('meant for the channel')
  await expect(pageA.locator('[data-slot="message-item"]')).toHaveCount(0)
})

test('a flow admin is offered archiving a flow channel someone else made; a plain member is not', async ({
  browser,
}) => {
  const [a, b] = await Promise.all([
    person('arch-a', PASSWORD, { full_name: 'Ada Lovelace', username: 'ada3' }),
    person('arch-b', PASSWORD, { full_name: 'Bea Rossi', username: 'bea3' }),
  ])
  const t = await teamWithChannel(a, 'Chat team', [b])
  const { data: channel } = await a.client
    .from('kb_channels')
    .select('workspace_id')
    .eq('id', t.channelId)
    .single()
  const flow = await a.client
    .from('kb_flows')
    .insert({ workspace_id: (channel as { workspace_id: string }).workspace_id, name: 'Launch' })
    .select('id')
    .single()
  if (flow.error) throw flow.error
  const flowId = (flow.data as { id: string }).id
  const admin = await a.client
    .from('kb_flow_members')
    .insert({ flow_id: flowId, user_id: b.id, role: 'admin' })
  if (admin.error) throw admin.error
  const room = await a.client
    .from('kb_channels')
    .insert({ name: 'launch-room', flow_id: flowId, created_by: a.id })
    .select('id')
    .single()
  if (room.error) throw room.error
  const roomId = (room.data as { id: string }).id

  const pageB = await signedInPage(browser, b.email)
  await pageB.goto(channelUrl(t.slug, t.channelId))
  await expect(pageB.getByRole('heading', { name: 'general' })).toBeVisible({ timeout: 60_000 })
  await expect(composer(pageB)).toBeEnabled()
  await expect(pageB.getByRole('button', { name: 'Archive channel' })).toHaveCount(0)

  await openInApp(pageB, channelUrl(t.slug, roomId))
  await expect(pageB.getByRole('heading', { name: 'launch-room' })).toBeVisible({ timeout: 60_000 })
  await pageB.getByRole('button', { name: 'Archive channel' }).click()
  const confirm = pageB.getByRole('alertdialog')
  await expect(confirm).toContainText('#launch-room')
  await confirm.getByRole('button', { name: 'Archive', exact: true }).click()
  // The toast fades after a few seconds, so it is looked for from the click on, beside the composer.
  await Promise.all([
    expect(pageB.getByText('Channel archived successfully')).toBeVisible(),
    expect(composer(pageB)).toHaveAttribute('placeholder', 'This channel is archived'),
  ])
  await expect(message(pageB, 'Channel archived by Bea Rossi')).toBeVisible()
  await expect(pageB.getByRole('button', { name: 'Unarchive channel' })).toBeVisible()
})
