import { crc32, deflateSync } from 'node:zlib'
import { expect as baseExpect, test } from '@playwright/test'
import { expectSignedIn, FRAME_APPS, signInByKeyboard } from '../../fixtures/frame'
import { teamWithChannel } from '../../fixtures/chat'
import { applyLayout } from '../../fixtures/layout'
import { screenshotPath } from '../../fixtures/output'
import { person, type Person } from '../../fixtures/people'

const app = FRAME_APPS.instant
const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 180_000 })
const PASSWORD = 'viewer-pass-1'

/** A PNG of one colour, so each picture of the viewer can be told apart on a screenshot. */
function solidPng(width: number, height: number, [r, g, b]: [number, number, number]): Buffer {
  const chunk = (type: string, data: Buffer) => {
    const body = Buffer.concat([Buffer.from(type, 'ascii'), data])
    const length = Buffer.alloc(4)
    length.writeUInt32BE(data.length)
    const sum = Buffer.alloc(4)
    sum.writeUInt32BE(crc32(body))
    return Buffer.concat([length, body, sum])
  }
  const header = Buffer.alloc(13)
  header.writeUInt32BE(width, 0)
  header.writeUInt32BE(height, 4)
  header.set([8, 2, 0, 0, 0], 8)
  const row = Buffer.concat([
    Buffer.from([0]),
    Buffer.from(Array.from({ length: width }, () => [r, g, b]).flat()),
  ])
  const pixels = deflateSync(Buffer.concat(Array.from({ length: height }, () => row)))
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', pixels),
    chunk('IEND', Buffer.alloc(0)),
  ])
}

/** A's team with its channel "general" and one message of A's carrying three pictures. */
async function channelWithPictures(a: Person): Promise<{ slug: string; channelId: string }> {
  const { slug, channelId } = await teamWithChannel(a, 'Viewer team')
  const sent = await a.client
    .from('kb_messages')
    .insert({ channel_id: channelId, content: 'Three pictures' })
    .select('id')
    .single()
  if (sent.error) throw sent.error
  const messageId = (sent.data as { id: string }).id
  const colours: [number, number, number][] = [
    [220, 60, 60],
    [60, 160, 80],
    [60, 90, 220],
  ]
  for (const [i, colour] of colours.entries()) {
    const name = `picture-${i + 1}.png`
    const path = `${channelId}/${messageId}/${name}`
    const png = solidPng(320, 200, colour)
    const stored = await a.client.storage
      .from('message-attachments')
      .upload(path, png, { contentType: 'image/png' })
    if (stored.error) throw stored.error
    const attached = await a.client.from('kb_message_attachments').insert({
      message_id: messageId,
      storage_path: path,
      file_name: name,
      file_type: 'image/png',
      file_size: png.length,
      width: 320,
      height: 200,
    })
    if (attached.error) throw attached.error
  }
  return { slug, channelId }
}

test('in Arabic the image viewer goes back with the arrow on the right and on with the left arrow key', async ({
  page,
}) => {
  const a = await person('viewer-a', PASSWORD, { full_name: 'Ada Lovelace' })
  const { slug, channelId } = await channelWithPictures(a)
  await applyLayout(page, { name: 'Arabic, 1280 px, light', language: 'ar', width: 1280, scheme: 'light' })
  await page.goto(app.appUrl)
  await signInByKeyboard(page, a.email, PASSWORD)
  await expectSignedIn(page)
  await page.goto(`${app.appUrl}/${slug}/channels/${channelId}`)

  await page.getByRole('button', { name: 'picture-1.png' }).click()
  const viewer = page.getByRole('dialog', { name: 'عارض الصور' })
  await expect(viewer.getByRole('img', { name: 'picture-1.png' })).toBeVisible()
  await expect(viewer.getByText('1 من 3')).toBeVisible()
  const previous = await viewer.getByRole('button', { name: 'الصورة السابقة' }).boundingBox()
  const next = await viewer.getByRole('button', { name: 'الصورة التالية' }).boundingBox()
  expect(previous!.x).toBeGreaterThan(next!.x)

  await page.keyboard.press('ArrowLeft')
  await expect(viewer.getByText('2 من 3')).toBeVisible()
  await expect(viewer.getByRole('img', { name: 'picture-2.png' })).toBeVisible()
  await page.screenshot({ path: screenshotPath('chat-image-viewer-rtl'), animations: 'disabled' })
  await page.keyboard.press('ArrowRight')
  await expect(viewer.getByText('1 من 3')).toBeVisible()
  await viewer.getByRole('button', { name: 'الصورة السابقة' }).click()
  await expect(viewer.getByText('3 من 3')).toBeVisible()
})
