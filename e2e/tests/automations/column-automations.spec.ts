import { expect as baseExpect, test, type Page } from '@playwright/test'
import { board, columnOf, openBoard, person, signedInPage } from '../../fixtures/board'
import { serviceClientOf } from '../../fixtures/frame'
import { screenshotPath } from '../../fixtures/output'

const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 240_000 })

const said = (page: Page) => page.locator('[id^="DndLiveRegion"]')
const option = (page: Page, name: string | RegExp) => page.getByRole('option', { name })

/** Types a "/" in a formula field and picks a command, then its value. */
async function addChip(
  page: Page,
  field: ReturnType<Page['locator']>,
  command: RegExp,
  value: string | RegExp,
) {
  await field.click()
  await page.keyboard.press('End')
  await page.keyboard.type('/')
  await option(page, command).click()
  await option(page, value).click()
}

test('an admin gives a column basic and advanced rules and a card moved into it gets them; a member is not offered them', async ({
  browser,
}) => {
  const [owner, admin, member] = await Promise.all([
    person('auto-owner'),
    person('auto-admin'),
    person('auto-member'),
  ])
  const setup = await board(
    owner,
    [
      { person: admin, role: 'admin' },
      { person: member, role: 'member' },
    ],
    { 'To do': ['Fix the login page'], Review: [] },
    { 'Fix the login page': admin },
  )
  const service = serviceClientOf('instant')
  const { data: flow } = await service.from('kb_flows').select('workspace_id').eq('id', setup.flowId).single()
  const promoted = await service
    .from('kb_workspace_members')
    .update({ role: 'admin' })
    .eq('workspace_id', flow!.workspace_id)
    .eq('user_id', admin.id)
  expect(promoted.error).toBeNull()

  const page = await signedInPage(browser, admin.email)
  await openBoard(page, setup, 'Review')
  const review = columnOf(page, 'Review')
  await review.hover()
  await review.getByRole('button', { name: 'Automations' }).click()
  const dialog = page.getByRole('dialog', { name: 'Column Automations' })
  await expect(dialog.getByText('No basic rules configured. Basic rules apply to all tasks.')).toBeVisible()

  // Basic rules: a button straight into the priorities, and the "/" field into the due offset.
  await dialog.getByRole('button', { name: 'Priority' }).click()
  await option(page, 'Urgent').click()
  await expect(dialog.getByText('Set Priority: Urgent')).toBeVisible()
  await dialog.getByPlaceholder('Type / for commands...').fill('/')
  await option(page, /\/due/).click()
  const due = page.getByPlaceholder('e.g., 5days, +3, 1d')
  await due.fill('2d')
  await expect(page.getByText('Will set due date to: +2 days')).toBeVisible()
  await due.press('Enter')
  await expect(dialog.getByText('Set Due Date: +2 days')).toBeVisible()

  // An advanced rule written with chips, checked, then saved.
  await dialog.getByRole('tab', { name: /Advanced Rules/ }).click()
  await expect(dialog.getByText(/No advanced rules\./)).toBeVisible()
  const when = dialog.locator('[data-slot="formula-editor"][data-mode="condition"]')
  const then = dialog.locator('[data-slot="formula-editor"][data-mode="action"]')
  await addChip(page, when, /^Priority/, 'Urgent')
  await addChip(page, then, /^Assign/, member.name)
  await expect(then.locator('[data-badge]')).toHaveText(`Assign: ${member.name}`)
  await dialog.getByRole('button', { name: 'Check Formula' }).click()
  await expect(dialog.getByText('Formula is valid')).toBeVisible()
  await dialog.getByRole('button', { name: 'Prettify' }).click()
  await expect(dialog.getByText('Formula is valid')).toBeHidden()
  await expect(when.locator('[data-badge]')).toHaveText('Priority: Urgent')
  await dialog.getByRole('button', { name: 'Add Advanced Rule' }).click()
  await expect(page.getByText('Advanced rule added')).toBeVisible()
  const row = dialog.locator('[data-slot="advanced-rule"]')
  await expect(row).toHaveCount(1)
  await expect(row.locator('[data-chip-type]')).toHaveText(['Priority: Urgent', `Assign: ${member.id}`])
  await expect(when.locator('[data-badge]')).toHaveCount(0)

  // Plain words turned into a formula for this workspace, loaded as chips but not yet saved.
  await dialog.getByRole('button', { name: 'Generate from AI' }).click()
  const asked = page.getByRole('dialog', { name: 'Generate Formula from AI' })
  await asked.getByRole('textbox').fill(`When priority is urgent, assign to ${admin.name}`)
  await asked.getByRole('button', { name: 'Generate' }).click()
  await expect(asked).toBeHidden()
  await expect(then.locator('[data-badge]')).toHaveText(`Assign: ${admin.name}`)
  await expect(when.locator('[data-badge]')).toHaveText('Priority: Urgent')
  await page.screenshot({ path: screenshotPath('automations-light') })
  await page.emulateMedia({ colorScheme: 'dark' })
  await page.screenshot({ path: screenshotPath('automations-dark') })
  await page.emulateMedia({ colorScheme: 'light' })
  await page.keyboard.press('Escape')
  await expect(dialog).toBeHidden()
  await expect(review.locator('[data-slot="automation-count"]')).toHaveText('3')

  // The card moved into the column takes both basic rules, then the advanced one, whose condition now holds.
  const card = columnOf(page, 'To do').locator('[data-slot="kanban-item"]', { hasText: 'Fix the login page' })
  await card.focus()
  await page.keyboard.press('Space')
  await expect(page.locator('[data-slot="kanban-item"][data-dragging]')).toBeAttached()
  await expect
    .poll(async () => {
      if ((await review.getByText('Fix the login page').count()) === 0)
        await page.keyboard.press('ArrowRight')
      return review.getByText('Fix the login page').count()
    })
    .toBe(1)
  await page.keyboard.press('Space')
  await expect(said(page)).toHaveText(/dropped/)
  const moved = review.locator('[data-slot="kanban-item"]', { hasText: 'Fix the login page' })
  await expect(moved.getByText('Urgent')).toBeVisible()
  const inTwoDays = new Date(Date.now() + 2 * 86_400_000).toISOString().slice(0, 10)
  await expect
    .poll(async () => {
      const task = await owner.client
        .from('kb_tasks')
        .select('priority, due_date, kb_task_assignees(user_id)')
        .eq('id', setup.tasks['Fix the login page']!)
        .single()
      const row = task.data as {
        priority: number
        due_date: string | null
        kb_task_assignees: { user_id: string }[]
      } | null
      return (
        row && {
          priority: row.priority,
          due: row.due_date?.slice(0, 10),
          member: row.kb_task_assignees.some((a) => a.user_id === member.id),
        }
      )
    })
    .toEqual({ priority: 4, due: inTwoDays, member: true })

  // The dialog in Arabic: its texts turn, the formulas stay left to right.
  await page.evaluate(() =>
    localStorage.setItem(
      'direction-storage',
      JSON.stringify({ state: { language: 'ar', direction: 'rtl' }, version: 0 }),
    ),
  )
  await page.reload()
  await expect(review).toBeVisible({ timeout: 30_000 })
  await review.hover()
  await review.getByRole('button', { name: 'الأتمتة' }).click()
  const arabic = page.getByRole('dialog', { name: 'أتمتة العمود' })
  await arabic.getByRole('tab', { name: /القواعد المتقدمة/ }).click()
  await expect(arabic.locator('[data-slot="formula-chips"]')).toHaveAttribute('dir', 'ltr')
  await expect(arabic.locator('[data-slot="formula-editor"]').first()).toHaveAttribute('dir', 'ltr')
  await page.screenshot({ path: screenshotPath('automations-arabic') })
  await page.context().close()

  // A member sees the column but neither the button nor the menu entry.
  const seen = await signedInPage(browser, member.email)
  await openBoard(seen, setup, 'Review')
  const theirs = columnOf(seen, 'Review')
  await theirs.locator('[data-slot="column-name"]').hover()
  await expect(theirs.getByRole('button', { name: 'Edit column' })).toBeVisible()
  await expect(theirs.getByRole('button', { name: 'Automations' })).toHaveCount(0)
  await theirs.locator('[data-slot="column-name"]').click({ button: 'right' })
  await expect(seen.getByRole('menuitem', { name: 'Edit' })).toBeVisible()
  await expect(seen.getByRole('menuitem', { name: /Automations/ })).toHaveCount(0)
  await seen.context().close()
})
