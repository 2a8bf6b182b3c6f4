import { expect as baseExpect, test } from '@playwright/test'
import { board, boardApp, person, signedInPage } from '../../fixtures/board'
import { serviceClientOf } from '../../fixtures/frame'
import { screenshotPath } from '../../fixtures/output'

const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 150_000 })

test('the flow consultant streams an answer from the flow, names the conversation, and keeps it after a reload', async ({
  browser,
}) => {
  const owner = await person('consult')
  const setup = await board(owner, [], { Doing: ['Print the flyers'], Done: [] })
  const page = await signedInPage(browser, owner.email)
  await page.goto(`${boardApp.appUrl}/${setup.slug}/flow/${setup.flowId}/consultant`)

  await page.getByRole('button', { name: 'Start a Conversation' }).click()
  await expect(page).toHaveURL(/conversationId=/)
  await page.getByRole('button', { name: 'What tasks are overdue?' }).click()
  const input = page.locator('[data-slot="ai-consultant-panel"]').getByRole('textbox')
  await expect(input).toHaveValue('What tasks are overdue?')
  await input.press('Enter')

  const answer = page.locator('[data-slot="ai-message"][data-from="assistant"]')
  await expect(answer).toContainText('No AI model is configured')
  await expect(answer.locator('h3', { hasText: 'Columns' })).toBeVisible()
  await expect(answer).toContainText('Doing: 1 task')
  await expect(page.locator('[data-slot="ai-conversation"]')).toHaveText(/What tasks are overdue\?/)
  await page.screenshot({ path: screenshotPath('ai-consultant-light') })

  await page.reload()
  // A reload on a busy machine signs the page in again before its first reads.
  await expect(page.locator('[data-slot="ai-message"][data-from="user"]')).toHaveText(
    /What tasks are overdue\?/,
    { timeout: 60_000 },
  )
  await expect(answer).toContainText('Doing: 1 task')
  // Only this conversation's messages: other journeys talk to the consultant at the same time.
  const conversationId = new URL(page.url()).searchParams.get('conversationId') ?? ''
  const { data } = await serviceClientOf('instant')
    .from('kb_ai_messages')
    .select('role')
    .eq('conversation_id', conversationId)
    .order('created_at')
  expect(data?.map((m) => (m as { role: string }).role)).toEqual(['user', 'assistant'])
})

test('the workspace consultant in Arabic and dark', async ({ browser }) => {
  const owner = await person('consultar')
  const setup = await board(owner, [], { Doing: [] })
  // Signing in switches to the profile's language.
  const named = await owner.client.from('kb_profiles').update({ language: 'ar' }).eq('id', owner.id)
  if (named.error) throw named.error
  const page = await signedInPage(browser, owner.email, 'ar')
  await page.emulateMedia({ colorScheme: 'dark' })
  await page.goto(`${boardApp.appUrl}/${setup.slug}/consultant`)
  await expect(page.getByRole('button', { name: 'ابدأ محادثة' })).toBeVisible()
  await page.getByRole('button', { name: 'ابدأ محادثة' }).click()
  const input = page.locator('[data-slot="ai-consultant-panel"]').getByRole('textbox')
  await input.fill('من في الفريق؟')
  await input.press('Enter')
  // Without a model the answer is written in the language the reader reads the app in.
  const answer = page.locator('[data-slot="ai-message"][data-from="assistant"]')
  await expect(answer.locator('h3', { hasText: 'الأعضاء' })).toBeVisible()
  await expect(answer).toContainText('لم يُضبط أي نموذج ذكاء اصطناعي')
  await page.screenshot({ path: screenshotPath('ai-consultant-dark-ar') })
})
