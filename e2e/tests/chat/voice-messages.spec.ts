import { expect as baseExpect, test, type Page } from '@playwright/test'
import { teamWithChannel } from '../../fixtures/chat'
import { expectSignedIn, FRAME_APPS, serviceClientOf, signInByKeyboard } from '../../fixtures/frame'
import { screenshotPath } from '../../fixtures/output'
import { person } from '../../fixtures/people'
import { spokenSample } from '../../fixtures/spoken-sample'

const app = FRAME_APPS.instant
const expect = baseExpect.configure({ timeout: 30_000 })
const PASSWORD = 'voice-pass-1'
const SAMPLE = spokenSample('hello-world', 'hello world')

// The fake microphone plays the sample once from when it opens, then silence.
test.use({
  permissions: ['microphone'],
  launchOptions: {
    executablePath: '/usr/bin/chromium',
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--use-fake-device-for-media-stream',
      '--use-fake-ui-for-media-stream',
      `--use-file-for-fake-audio-capture=${SAMPLE}%noloop`,
    ],
  },
})
test.describe.configure({ timeout: 180_000 })

async function openChannel(page: Page) {
  const a = await person('voice-a', PASSWORD, { full_name: 'Ada Lovelace' })
  const { slug, channelId } = await teamWithChannel(a, 'Voice team')
  await page.goto(app.appUrl)
  await signInByKeyboard(page, a.email, PASSWORD)
  await expectSignedIn(page)
  await page.goto(`${app.appUrl}/${slug}/channels/${channelId}`)
  await expect(page.getByRole('heading', { name: 'general' })).toBeVisible({ timeout: 60_000 })
  return channelId
}

test('a recorded voice message is sent as MP3, plays back and is transcribed for everyone', async ({
  page,
}) => {
  const channelId = await openChannel(page)

  await page.locator('[data-slot="voice-record-button"]').click()
  const bar = page.locator('[data-slot="voice-recorder-bar"]')
  await expect(bar).toHaveAttribute('data-state', 'recording')
  await expect(bar.locator('[data-slot="voice-recorder-duration"]')).toHaveText(/0:0[3-9]/)
  await bar.getByRole('button', { name: 'Stop' }).click()
  // Stopping converts the recording to MP3 with the encoder, loaded on first use.
  await expect(bar).toHaveAttribute('data-state', 'preview', { timeout: 60_000 })
  await bar.getByRole('button', { name: 'Send voice message' }).click()

  const player = page.locator('[data-slot="voice-message-player"]')
  await expect(player).toBeVisible()
  await expect(player.locator('[data-slot="voice-time"]')).toHaveText(/^0:0[2-9]$/)
  const [stored] = (
    await serviceClientOf('instant')
      .from('kb_message_attachments')
      .select('file_type, file_name, width, height')
      .eq('channel_id', channelId)
  ).data as { file_type: string; file_name: string; width: number; height: number }[]
  // The encoder loaded in the built app: the recording went as MP3, not the WAV fallback.
  expect(stored).toMatchObject({
    file_type: 'audio/mp3',
    file_name: expect.stringMatching(/^voice-\d+-[0-9a-z]{6}\.mp3$/),
  })
  expect(stored!.width).toBeGreaterThanOrEqual(3000)
  expect(stored!.height).toBeLessThanOrEqual(50)

  await player.getByRole('button', { name: 'Play', exact: true }).click()
  await expect(player.getByRole('button', { name: 'Pause', exact: true })).toBeVisible()
  await expect(player.getByRole('button', { name: 'Play', exact: true })).toBeVisible()
  await player.getByRole('button', { name: 'Playback speed' }).click()
  await expect(player.getByRole('button', { name: 'Playback speed' })).toHaveText('1.5x')

  await player.hover()
  await player.getByRole('button', { name: 'Transcript' }).click()
  const transcript = player.locator('[data-slot="voice-transcript"]')
  await expect(transcript).toContainText('Transcript:', { timeout: 60_000 })
  const shown = (await transcript.innerText()).replace('Transcript:', '').trim()
  console.log(`voice message transcript: "${shown}"`)
  expect(shown).toMatch(/^hello world$/i)
  const [row] = (
    await serviceClientOf('instant')
      .from('kb_message_attachments')
      .select('transcript')
      .eq('channel_id', channelId)
  ).data as { transcript: string }[]
  expect(row!.transcript).toBe(shown)
  await page.screenshot({ path: screenshotPath('chat-voice-message'), animations: 'disabled' })
})

test('dictation adds the spoken words to the composer', async ({ page }) => {
  await openChannel(page)
  const composer = page.locator('[data-slot="chat-input"]')
  await composer.getByRole('textbox').fill('Notes:')
  await composer.getByRole('button', { name: 'Start voice recording' }).click()
  await expect(composer.locator('[data-slot="dictation-waveform"]')).toBeVisible()
  // A microphone records in real time, and dictation shows no clock: the sample takes its own
  // length (half a second of silence, then about two seconds of speech) to be heard.
  await page.waitForTimeout(3500)
  await composer.getByRole('button', { name: 'Stop recording' }).click()
  await expect(composer.getByRole('textbox')).toHaveValue(/^Notes: hello world$/i, { timeout: 60_000 })
})
