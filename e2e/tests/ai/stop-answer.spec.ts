import { expect as baseExpect, test } from '@playwright/test'
import { board, person, signedInPage } from '../../fixtures/board'
import { FRAME_APPS, serviceClientOf } from '../../fixtures/frame'

const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 150_000 })

// This app's backend streams its offline answers slowly, so there is time to stop one.
const app = FRAME_APPS.confirming

test('stopping a slow answer ends its stream, keeps what arrived on screen only, and cancels the request', async ({
  browser,
}) => {
  const owner = await person('stopper', 'confirming')
  // Twenty unassigned tasks make an answer that streams for many seconds in slow mode, time enough
  // to stop it on a busy machine.
  const titles = Array.from({ length: 20 }, (_, i) => `Print flyer batch ${i + 1}`)
  const setup = await board(owner, [], { Doing: titles, Done: [] })
  const page = await signedInPage(browser, owner.email, undefined, 'confirming')
  await page.goto(`${app.appUrl}/${setup.slug}/flow/${setup.flowId}/consultant`)
  await page.getByRole('button', { name: 'Start a Conversation' }).click()
  await expect(page).toHaveURL(/conversationId=/)
  const conversationId = new URL(page.url()).searchParams.get('conversationId') ?? ''

  const input = page.locator('[data-slot="ai-consultant-panel"]').getByRole('textbox')
  await input.fill('What tasks are overdue?')
  const cancelled = page.waitForEvent('requestfailed', {
    predicate: (r) => r.url().includes('/functions/v1/kb_ai_consultant'),
    timeout: 30_000,
  })
  await input.press('Enter')

  const answer = page.locator('[data-slot="ai-message"][data-from="assistant"]')
  await expect(answer).toContainText('No AI model is configured')
  await page.getByRole('button', { name: 'Stop', exact: true }).click()

  expect((await cancelled).failure()?.errorText).toMatch(/abort/i)
  await expect(page.getByRole('button', { name: 'Stop', exact: true })).toBeHidden()
  await expect(page.locator('[data-slot="ai-error"]')).toHaveCount(0)
  // What arrived stays, and no more arrives: the answer never reaches its last section.
  await expect(answer).toContainText('No AI model is configured')
  const partial = await answer.textContent()
  await expect(answer).not.toContainText('Who holds what')
  await expect(answer).toHaveText(partial ?? '')

  // The stopped answer is not stored, so reopening the conversation shows the question alone.
  const { data } = await serviceClientOf('confirming')
    .from('kb_ai_messages')
    .select('role')
    .eq('conversation_id', conversationId)
  expect(data?.map((m) => (m as { role: string }).role)).toEqual(['user'])
  await page.reload()
  await expect(page.locator('[data-slot="ai-message"][data-from="user"]')).toHaveText(
    /What tasks are overdue\?/,
    { timeout: 60_000 },
  )
  await expect(answer).toHaveCount(0)
})
