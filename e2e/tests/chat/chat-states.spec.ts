import { expect as baseExpect, test, type Page } from '@playwright/test'
import { expectSignedIn, FRAME_APPS, signInByKeyboard } from '../../fixtures/frame'
import { teamWithChannel } from '../../fixtures/chat'
import { applyLayout, type Layout } from '../../fixtures/layout'
import { screenshotPath } from '../../fixtures/output'
import { person, type Person } from '../../fixtures/people'

const app = FRAME_APPS.instant
const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 180_000 })
const PASSWORD = 'states-pass-1'
const ENGLISH: Layout = { name: 'English, 1280 px, light', language: 'en', width: 1280, scheme: 'light' }
const ARABIC: Layout = { name: 'Arabic, 1280 px, light', language: 'ar', width: 1280, scheme: 'light' }
// One red pixel.
const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC',
  'base64',
)

async function signedIn(page: Page, who: Person, layout: Layout): Promise<void> {
  await applyLayout(page, layout)
  await page.goto(app.appUrl)
  await signInByKeyboard(page, who.email, PASSWORD)
  await expectSignedIn(page)
}

test('a lost connection offers another try, and only a refusal says the channel is not there', async ({
  page,
}) => {
  const a = await person('states-a', PASSWORD, { full_name: 'Ada Lovelace' })
  const { slug, channelId } = await teamWithChannel(a, 'States team')
  await signedIn(page, a, ARABIC)

  await page.route('**/rest/v1/kb_channels?**', (route) => route.abort('internetdisconnected'))
  await page.goto(`${app.appUrl}/${slug}/channels/${channelId}`)
  const panel = page.locator('[data-slot="channel-page"][role="alert"]')
  await expect(panel).toContainText('تعذّر الوصول إلى الخادم. تحقّق من اتصالك وحاول مرة أخرى.')
  await expect(panel).not.toContainText('القناة غير موجودة')
  await page.screenshot({ path: screenshotPath('chat-channel-unreachable-rtl'), animations: 'disabled' })

  await page.unroute('**/rest/v1/kb_channels?**')
  await panel.getByRole('button', { name: 'إعادة المحاولة' }).click()
  await expect(page.getByRole('heading', { name: 'general' })).toBeVisible()

  await page.goto(`${app.appUrl}/${slug}/channels/${crypto.randomUUID()}`)
  await expect(panel).toContainText('القناة غير موجودة أو الوصول مرفوض')
  await expect(panel.getByRole('button')).toHaveCount(0)
})

for (const layout of [ENGLISH, ARABIC]) {
  test(`another view draws a message of pictures only as sending until its picture arrives (${layout.name})`, async ({
    page,
  }) => {
    const [a, b] = await Promise.all([
      person('states-reader', PASSWORD, { full_name: 'Ada Lovelace' }),
      person('states-writer', PASSWORD, { full_name: 'Bea Rossi' }),
    ])
    const { slug, channelId } = await teamWithChannel(a, 'Pictures team', [b])
    await signedIn(page, a, layout)
    await page.goto(`${app.appUrl}/${slug}/channels/${channelId}`)
    await expect(page.getByRole('heading', { name: 'general' })).toBeVisible({ timeout: 60_000 })

    // Bea's composer writes the message first and stores its picture after it.
    const sent = await b.client
      .from('kb_messages')
      .insert({ channel_id: channelId, content: '' })
      .select('id')
      .single()
    if (sent.error) throw sent.error
    const messageId = (sent.data as { id: string }).id
    const item = page.locator(`[data-message-id="${messageId}"]`)
    const sending = layout.language === 'ar' ? 'جارٍ إرسال المرفقات...' : 'Sending attachments...'
    await expect(item.locator('[data-slot="message-sending"]')).toHaveText(sending)
    await page.screenshot({
      path: screenshotPath(`chat-message-sending-${layout.language}`),
      animations: 'disabled',
    })

    const path = `${channelId}/${messageId}/pixel.png`
    const stored = await b.client.storage
      .from('message-attachments')
      .upload(path, PNG, { contentType: 'image/png' })
    if (stored.error) throw stored.error
    const attached = await b.client.from('kb_message_attachments').insert({
      message_id: messageId,
      storage_path: path,
      file_name: 'pixel.png',
      file_type: 'image/png',
      file_size: PNG.length,
      width: 1,
      height: 1,
    })
    if (attached.error) throw attached.error
    await expect(item.getByRole('button', { name: 'pixel.png' })).toBeVisible()
    await expect(item.locator('[data-slot="message-sending"]')).toHaveCount(0)
  })
}
