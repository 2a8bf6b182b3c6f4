import { expect as baseExpect, test } from '@playwright/test'
import { board, boardUrl, person, signedInPage, storedBoard } from '../../fixtures/board'
import { serviceClientOf } from '../../fixtures/frame'
import { screenshotPath } from '../../fixtures/output'

const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 120_000 })

test('an empty board creates the columns the AI suggests, edited in the preview, in their order', async ({
  browser,
}) => {
  const owner = await person('cols')
  const setup = await board(owner, [], {})
  const page = await signedInPage(browser, owner.email)
  await page.goto(boardUrl(setup))

  await expect(page.getByText('Start building your workflow')).toBeVisible()
  await page.getByRole('button', { name: 'Generate with AI' }).click()
  const generate = page.getByRole('button', { name: 'Generate Columns' })
  // The description can be dictated as well as typed.
  await expect(page.getByRole('button', { name: 'Start voice recording' })).toBeEnabled()
  await page.getByRole('textbox').fill('Tickets')
  await expect(page.getByText('3 more characters needed')).toBeVisible()
  await expect(generate).toBeDisabled()
  await page
    .getByRole('textbox')
    .fill('Support tickets come in, get triaged, are worked on, and then closed.')
  await generate.click()

  const tiles = page.locator('[data-slot="preview-column"] button:not([title])')
  await expect(tiles).toHaveText(['Inbox', 'Triage', 'In Progress', 'Done'])
  await page.screenshot({ path: screenshotPath('ai-column-preview-light') })
  await tiles.nth(1).click()
  await page.keyboard.type('Sorting')
  await page.keyboard.press('Enter')
  await page.getByRole('button', { name: 'Accept & Create' }).click()

  await expect(page.getByText('Columns created!')).toBeVisible()
  await expect(page.locator('[data-slot="empty-board-setup"]')).toHaveCount(0)
  const { data } = await serviceClientOf('instant')
    .from('kb_columns')
    .select('name, order_index')
    .eq('flow_id', setup.flowId)
    .order('order_index')
  expect(data).toEqual([
    { name: 'Inbox', order_index: 0 },
    { name: 'Sorting', order_index: 1 },
    { name: 'In Progress', order_index: 2 },
    { name: 'Done', order_index: 3 },
  ])
  expect(Object.keys(await storedBoard(setup))).toEqual([])
})
