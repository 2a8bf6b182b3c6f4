import { expect as baseExpect, test, type Page } from '@playwright/test'
import { board, columnOf, openBoard, person, signedInPage } from '../../fixtures/board'
import { serviceClientOf } from '../../fixtures/frame'
import { screenshotPath } from '../../fixtures/output'

const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 240_000 })

const card = (page: Page, title: string) => page.locator('[data-slot="task-card"]', { hasText: title })
const dialogOf = (page: Page) => page.getByRole('dialog', { name: 'Edit Task' })
const toast = (page: Page, text: string) => page.locator('[data-sonner-toast]', { hasText: text })

test('a card opens its dialog, a save changes card and history, and the task page keeps its checklist', async ({
  browser,
}) => {
  const owner = await person('owner')
  const member = await person('member')
  const setup = await board(owner, [{ person: member, role: 'member' }], {
    'To do': ['Write the plan'],
    Done: [],
  })
  const taskId = setup.tasks['Write the plan'] ?? ''
  const page = await signedInPage(browser, owner.email)
  await openBoard(page, setup, 'To do')

  await card(page, 'Write the plan').click()
  const dialog = dialogOf(page)
  await expect(dialog).toBeVisible()
  await expect(dialog.getByRole('button', { name: 'Save' })).toBeEnabled()
  await dialog.getByLabel('Title').fill('Write the final plan')
  await dialog.getByLabel('Description').fill('Two pages, then review')
  await dialog.locator('[data-slot="due-date"]').click()
  await page.locator('[data-slot="calendar"] [data-day] button').filter({ hasText: /^15$/ }).first().click()
  await expect(dialog.locator('[data-slot="due-date"]')).not.toHaveText('Pick a date')
  await dialog.getByLabel('Priority').click()
  await page.getByRole('option', { name: 'High' }).click()
  await dialog.getByRole('button', { name: 'Add' }).click()
  await page.getByRole('option', { name: member.name }).click()
  await expect(dialog.locator('[data-slot="assignee-row"]', { hasText: member.name })).toBeVisible()
  await dialog.screenshot({ path: screenshotPath('task-dialog-light') })
  await page.emulateMedia({ colorScheme: 'dark' })
  await dialog.screenshot({ path: screenshotPath('task-dialog-dark') })
  await page.emulateMedia({ colorScheme: 'light' })
  await dialog.getByRole('button', { name: 'Save' }).click()
  await expect(toast(page, 'Task updated successfully')).toBeVisible()
  await expect(dialog).toBeHidden()
  const shown = card(page, 'Write the final plan')
  await expect(shown).toContainText('Two pages, then review')
  await expect(shown).toContainText('High')

  // An edit not yet saved survives the dialog's own write of the responsible person.
  await shown.click()
  await dialog.getByLabel('Title').fill('Not saved yet')
  await dialog
    .locator('[data-slot="assignee-row"]', { hasText: member.name })
    .getByRole('button', { name: 'Make responsible' })
    .click()
  await expect(toast(page, 'Responsible person updated')).toBeVisible()
  await expect(
    dialog.locator('[data-slot="assignee-row"][data-responsible]', { hasText: member.name }),
  ).toBeVisible()
  await expect(dialog.getByLabel('Title')).toHaveValue('Not saved yet')
  await dialog.getByRole('button', { name: 'Open' }).click()

  // The task page opens as a tab of the flow.
  const tab = page.locator('[data-slot="task-tab"]', { hasText: 'Write the final plan' })
  await expect(tab).toHaveAttribute('data-active', 'true')
  const activity = page.locator('[data-slot="task-activity"]')
  await expect(activity).toContainText('renamed this task')
  await expect(activity).toContainText('changed priority')
  await expect(activity).toContainText(`added ${member.name} to this task`)
  await expect(activity).toContainText(`changed responsible person ${owner.name} → ${member.name}`)

  const add = page.getByPlaceholder('Add a subtask...')
  for (const title of ['Draft', 'Review', 'Publish']) {
    await add.fill(title)
    await add.press('Enter')
    await expect(page.locator('[data-slot="subtask-row"]', { hasText: title })).toBeVisible()
    await expect(add).toBeFocused()
  }
  const row = (title: string) => page.locator('[data-slot="subtask-row"]', { hasText: title })
  await row('Review').getByRole('checkbox').click()
  await expect(page.locator('[data-slot="subtask-progress"]')).toHaveText('1 / 3')
  await row('Publish').hover()
  await row('Publish').getByRole('button', { name: 'Move up' }).click()
  await row('Draft').getByRole('button', { name: 'Draft' }).click()
  await page.getByLabel('Rename subtask').fill('First draft')
  await page.getByLabel('Rename subtask').press('Enter')
  await row('Review').hover()
  await row('Review').getByRole('button', { name: 'Delete subtask' }).click()
  await expect(page.locator('[data-slot="subtask-row"]')).toHaveText(['First draft', 'Publish'])
  await expect
    .poll(async () => {
      const { data } = await serviceClientOf('instant')
        .from('kb_task_subtasks')
        .select('title, order_index')
        .eq('task_id', taskId)
        .order('order_index')
      return data
    })
    .toEqual([
      { title: 'First draft', order_index: 0 },
      { title: 'Publish', order_index: 1 },
    ])
  await page.reload()
  await expect(activity).toContainText('completed subtask "Review"')
  await page.screenshot({ path: screenshotPath('task-page-lists-light') })

  await tab.hover()
  await tab.getByRole('button', { name: 'Close tab' }).click()
  await expect(tab).toBeHidden()
  await expect(columnOf(page, 'To do')).toBeVisible()

  await page.evaluate(() =>
    localStorage.setItem(
      'direction-storage',
      JSON.stringify({ state: { language: 'ar', direction: 'rtl' }, version: 0 }),
    ),
  )
  await page.reload()
  await expect(columnOf(page, 'To do')).toBeVisible({ timeout: 30_000 })
  // The member answers for the task now: the owner's pointer first meets the card's note on who
  // may drag it, which is drawn in place as it comes, then clicks.
  await card(page, 'Write the final plan').hover()
  await expect(page.getByRole('tooltip')).toBeVisible()
  await card(page, 'Write the final plan').click()
  const arabic = page.getByRole('dialog', { name: 'تعديل المهمة' })
  await expect(arabic).toBeVisible()
  await arabic.screenshot({ path: screenshotPath('task-dialog-arabic') })
})

test('on a slow network Save waits for the saved participants, so an early Save keeps them', async ({
  browser,
}) => {
  const owner = await person('owner')
  const member = await person('member')
  const setup = await board(owner, [{ person: member, role: 'member' }], { 'To do': ['Slow task'] })
  const taskId = setup.tasks['Slow task'] ?? ''
  const service = serviceClientOf('instant')
  const assigned = await service.from('kb_task_assignees').insert({ task_id: taskId, user_id: member.id })
  expect(assigned.error).toBeNull()
  const page = await signedInPage(browser, owner.email)
  await openBoard(page, setup, 'To do')
  await page.route('**/rest/v1/kb_task_assignees?*', async (route) => {
    await new Promise((resolve) => setTimeout(resolve, 1500))
    await route.continue()
  })
  await card(page, 'Slow task').click()
  const save = dialogOf(page).getByRole('button', { name: 'Save' })
  await expect(save).toBeDisabled()
  await save.click()
  await expect(toast(page, 'Task updated successfully')).toBeVisible()
  const { data } = await service.from('kb_task_assignees').select('user_id').eq('task_id', taskId)
  expect(data?.map((row) => row.user_id).sort()).toEqual([owner.id, member.id].sort())
})

test("Discuss makes the task's channel once, and the channel's header opens the task again", async ({
  browser,
}) => {
  const owner = await person('owner')
  const setup = await board(owner, [], { 'To do': ['Talk it over'] })
  const taskId = setup.tasks['Talk it over'] ?? ''
  const page = await signedInPage(browser, owner.email)
  await openBoard(page, setup, 'To do')
  await card(page, 'Talk it over').click()
  await dialogOf(page).getByRole('button', { name: 'Discuss' }).click()
  await expect(toast(page, 'Channel created for this task')).toBeVisible()
  await expect(page).toHaveURL(/\/channels\?channelId=/)
  const header = page.locator('[data-slot="channel-header"]')
  await expect(header).toContainText(`task-${taskId.slice(0, 8)}`)
  await expect(toast(page, 'Channel created for this task')).toBeHidden()
  await header.getByRole('button', { name: 'Open task' }).click()
  await expect(dialogOf(page).getByLabel('Title')).toHaveValue('Talk it over')
  await dialogOf(page).getByRole('button', { name: 'Discuss' }).click()
  await expect(dialogOf(page)).toBeHidden()
  // The second Discuss found the channel: no second channel, and no word of a new one.
  await expect(toast(page, 'Channel created for this task')).toHaveCount(0)
  const { data } = await serviceClientOf('instant').from('kb_channels').select('id').eq('task_id', taskId)
  expect(data).toHaveLength(1)
})
