import { expect as baseExpect, test, type Page } from '@playwright/test'
import { board, boardUrl, person, signedInPage } from '../../fixtures/board'
import { screenshotPath } from '../../fixtures/output'

const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 120_000 })

async function openAssistant(page: Page) {
  await page.locator('[data-slot="assistant-trigger"]').click()
  await expect(page.getByRole('dialog')).toBeVisible()
}

async function ask(page: Page, question: string) {
  const input = page.getByRole('dialog').getByRole('textbox')
  await input.fill(question)
  await input.press('Enter')
}

test('the header’s assistant streams an answer from the asker’s own tasks, and forgets it once closed', async ({
  browser,
}) => {
  const owner = await person('assist')
  const setup = await board(owner, [], { 'To do': ['Order the **banners**'], Done: [] })
  const page = await signedInPage(browser, owner.email)
  await page.goto(boardUrl(setup))
  await openAssistant(page)
  await expect(page.getByText('Ask me anything about task management')).toBeVisible()

  await ask(page, 'Where are the banners?')
  const answer = page.locator('[data-slot="ai-message"][data-from="assistant"]')
  await expect(answer).toContainText('No AI model is configured')
  // The title stays text: its stars are shown, not drawn as bold.
  await expect(answer).toContainText(`Order the **banners** (in To do of Launch plan; ${owner.name})`)
  await expect(answer.locator('strong')).toHaveCount(0)
  await page.screenshot({ path: screenshotPath('ai-assistant-light') })

  await page.keyboard.press('Escape')
  await openAssistant(page)
  await expect(page.locator('[data-slot="ai-message"]')).toHaveCount(0)
})

test('a refused question shows the function’s own message and Retry asks it again', async ({ browser }) => {
  const owner = await person('assisterr')
  const setup = await board(owner, [], { 'To do': [] })
  const page = await signedInPage(browser, owner.email)
  await page.goto(boardUrl(setup))
  let refuse = true
  await page.route('**/functions/v1/kb_ai_chat', async (route) => {
    if (!refuse) return route.continue()
    refuse = false
    await route.fulfill({
      status: 503,
      contentType: 'application/json',
      body: JSON.stringify({ error: 'The AI service is busy' }),
    })
  })
  await openAssistant(page)
  await ask(page, 'Anything new?')
  await expect(page.locator('[data-slot="ai-error"]')).toHaveText('The AI service is busy')
  await expect(page.getByText('AI Assistant Error')).toBeVisible()
  await page.getByRole('button', { name: 'Retry' }).click()
  await expect(page.locator('[data-slot="ai-message"][data-from="user"]')).toHaveCount(2)
  await expect(page.locator('[data-slot="ai-message"][data-from="assistant"]')).toContainText(
    'No AI model is configured',
  )
})
