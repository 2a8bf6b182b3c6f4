import { expect as baseExpect, test } from '@playwright/test'
import { board, boardApp, person, signedInPage, storedBoard } from '../../fixtures/board'
import { serviceClientOf } from '../../fixtures/frame'
import { screenshotPath } from '../../fixtures/output'

const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 180_000 })

test('the task page moves its task to the end of the chosen column, and the move shows in its history', async ({
  browser,
}) => {
  const me = await person('taskpage')
  const mate = await person('taskpage-mate')
  const setup = await board(me, [{ person: mate, role: 'member' }], {
    'To do': ['Write the launch note'],
    Doing: [],
    Done: ['Old work', 'Older work'],
  })
  const taskId = setup.tasks['Write the launch note']!
  const now = Date.now()
  const entries = await serviceClientOf('instant')
    .from('kb_time_entries')
    .insert(
      [
        { minutes: 30, ago: 3 },
        { minutes: 45, ago: 2 },
      ].map(({ minutes, ago }) => ({
        user_id: me.id,
        task_id: taskId,
        flow_id: setup.flowId,
        start_time: new Date(now - ago * 3_600_000).toISOString(),
        end_time: new Date(now - ago * 3_600_000 + minutes * 60_000).toISOString(),
        description: minutes === 45 ? 'Drafting' : null,
      })),
    )
  if (entries.error) throw entries.error

  const page = await signedInPage(browser, me.email)
  await page.goto(`${boardApp.appUrl}/${setup.slug}/flow/${setup.flowId}/tasks/${taskId}`)
  const strip = page.locator('[data-slot="column-strip"]')
  await expect(strip.getByRole('button', { name: 'To do' })).toHaveAttribute('aria-current', 'step', {
    timeout: 30_000,
  })
  const time = page.locator('[data-slot="task-page-card"]', { hasText: 'Time Entries' })
  await expect(time).toContainText('2 entries')
  await expect(time.getByTestId('task-time-total')).toHaveText('1h 15m total')
  await expect(time).toContainText('Drafting')
  // The page's tab in the flow's row.
  await expect(page.getByRole('link', { name: 'Write the launch note' })).toBeVisible()

  await strip.getByRole('button', { name: 'Done' }).click()
  await page.getByRole('button', { name: 'Move', exact: true }).click()
  await expect(page.locator('[data-sonner-toast]').getByText('Moved to Done')).toBeVisible()
  await expect(strip.getByRole('button', { name: 'Done' })).toHaveAttribute('aria-current', 'step')
  await expect(page.getByRole('button', { name: 'Move', exact: true })).toBeHidden()
  expect(await storedBoard(setup)).toEqual({
    'To do': [],
    Doing: [],
    Done: ['Old work', 'Older work', 'Write the launch note'],
  })
  // A participant added and made responsible: the star waits for the stored owner.
  const team = page.getByRole('region', { name: 'Team' })
  await team.getByRole('button', { name: 'Add' }).click()
  await page.getByRole('option', { name: mate.name }).click()
  await expect(page.locator('[data-sonner-toast]').getByText('Participant added')).toBeVisible()
  const mateRow = team.locator('[data-slot="assignee-row"]', { hasText: mate.name })
  await mateRow.getByRole('button', { name: 'Make responsible' }).click()
  await expect(page.locator('[data-sonner-toast]').getByText('Responsible person updated')).toBeVisible()
  await expect(mateRow).toHaveAttribute('data-responsible', 'true')

  // The history is read when the page is shown.
  await page.reload()
  const activity = page.locator('[data-slot="task-page-card"]', { hasText: 'Activity' })
  await expect(activity).toContainText('moved this task', { timeout: 30_000 })
  await expect(activity).toContainText('To do → Done')
  await expect(activity).toContainText(`added ${mate.name} to this task`)

  await page.screenshot({ path: screenshotPath('task-page-light') })
  await page.emulateMedia({ colorScheme: 'dark' })
  await page.screenshot({ path: screenshotPath('task-page-dark') })
  await activity.scrollIntoViewIfNeeded()
  await page.screenshot({ path: screenshotPath('task-page-history-dark') })
  await page.emulateMedia({ colorScheme: 'light' })
  await page.evaluate(() =>
    localStorage.setItem(
      'direction-storage',
      JSON.stringify({ state: { language: 'ar', direction: 'rtl' }, version: 0 }),
    ),
  )
  await page.reload()
  await expect(page.locator('[data-slot="card-title"]', { hasText: 'سجلات الوقت' })).toBeVisible({
    timeout: 30_000,
  })
  await page.screenshot({ path: screenshotPath('task-page-arabic') })
})
