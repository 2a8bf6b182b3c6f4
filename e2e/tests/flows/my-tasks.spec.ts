import { expect as baseExpect, test, type Page } from '@playwright/test'
import { board, boardApp, boardUrl, person, signedInPage } from '../../fixtures/board'
import { serviceClientOf } from '../../fixtures/frame'
import { screenshotPath } from '../../fixtures/output'

const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 180_000 })

const flowBoard = (page: Page, name: string) =>
  page.locator('[data-slot="my-tasks-flow"]', { has: page.getByRole('heading', { name, exact: true }) })
const columnTitles = (page: Page, flow: string) =>
  flowBoard(page, flow)
    .locator('[data-slot="my-tasks-column"]')
    .evaluateAll((columns) =>
      columns.map((column) => [
        column.querySelector('h4')?.textContent,
        [...column.querySelectorAll('[data-slot="my-task-card"] p')].map((title) => title.textContent),
      ]),
    )

test('my tasks lists the assigned tasks of each flow of the workspace by their board place, and a double click flashes the card on its board', async ({
  browser,
}) => {
  const me = await person('mytasks')
  const other = await person('mytasks-other')
  // Empty stages first, so the last column starts beyond the board's right edge.
  const stages = Object.fromEntries(['A', 'B', 'C', 'D', 'E'].map((name) => [`Stage ${name}`, []]))
  const setup = await board(
    me,
    [{ person: other, role: 'member' }],
    { 'To do': ['Low first', 'Urgent second', 'Not mine'], ...stages, Far: ['Far away'] },
    { 'Not mine': other },
  )
  const service = serviceClientOf('instant')
  // Priorities and due dates that would order the column otherwise.
  for (const [title, fields] of Object.entries({
    'Low first': { order_index: 0, priority: 1, due_date: '2027-03-01T00:00:00Z', description: 'Start here' },
    'Urgent second': { order_index: 1, priority: 4, due_date: '2026-01-02T00:00:00Z' },
  })) {
    const updated = await service.from('kb_tasks').update(fields).eq('id', setup.tasks[title])
    if (updated.error) throw updated.error
  }
  const ws = await service.from('kb_flows').select('workspace_id').eq('id', setup.flowId).single()
  if (ws.error) throw ws.error
  const quiet = await service
    .from('kb_flows')
    .insert({ workspace_id: ws.data.workspace_id, name: 'Quiet flow', created_by: me.id })
    .select('id')
    .single()
  if (quiet.error) throw quiet.error
  const added = await service.from('kb_columns').insert({ flow_id: quiet.data.id, name: 'Backlog' })
  if (added.error) throw added.error
  // Another workspace's flow, where the user has tasks too, stays off this home.
  await board(me, [], { Elsewhere: ['Other workspace task'] })

  const page = await signedInPage(browser, me.email)
  await page.goto(`${boardApp.appUrl}/${setup.slug}`)
  await expect(page.getByRole('heading', { name: 'My Tasks' })).toBeVisible({ timeout: 30_000 })
  await expect(page.getByRole('heading', { name: 'Time Tracking' })).toBeVisible()
  await expect(page.getByTestId('time-overview')).toBeVisible()
  await expect(flowBoard(page, 'Launch plan')).toBeVisible()
  // Cards are drawn once their column has found its place on the page.
  await expect
    .poll(() => columnTitles(page, 'Launch plan'))
    .toEqual([
      ['To do', ['Low first', 'Urgent second']],
      ...Object.keys(stages).map((stage) => [stage, []]),
      ['Far', ['Far away']],
    ])
  await expect(flowBoard(page, 'Launch plan').locator('[data-slot="my-tasks-column"]').first()).toContainText(
    '2',
  )
  await expect(flowBoard(page, 'Quiet flow')).toContainText('No tasks assigned')
  await expect(page.getByText('Other workspace task')).toHaveCount(0)
  const urgent = page.locator('[data-slot="my-task-card"]', { hasText: 'Urgent second' })
  await expect(urgent.locator('[data-slot="badge"]')).toHaveText('Urgent')
  await expect(
    page.locator('[data-slot="my-task-card"]', { hasText: 'Far away' }).locator('[data-slot="badge"]'),
  ).toHaveCount(0)

  await page.screenshot({ path: screenshotPath('my-tasks-light'), fullPage: true })
  await page.emulateMedia({ colorScheme: 'dark' })
  await page.screenshot({ path: screenshotPath('my-tasks-dark'), fullPage: true })
  await page.emulateMedia({ colorScheme: 'light' })

  // A single click stays; a double click opens the board, scrolled to the card, which then flashes.
  const far = page.locator('[data-slot="my-task-card"]', { hasText: 'Far away' })
  await far.click()
  await expect(page).toHaveURL(`${boardApp.appUrl}/${setup.slug}`)
  await far.dblclick()
  await expect(page).toHaveURL(`${boardUrl(setup)}?highlightTask=${setup.tasks['Far away']}`)
  await page.waitForFunction(
    (id) => {
      const item = document.querySelector(`[data-slot="kanban-item"][data-task-id="${id}"]`)
      const flashing = item
        ?.querySelector('[data-slot="task-card"]')
        ?.classList.contains('animate-border-pulse-primary')
      if (!item || !flashing) return false
      const { top, bottom, left, right } = item.getBoundingClientRect()
      return top >= 0 && left >= 0 && bottom <= innerHeight && right <= innerWidth
    },
    setup.tasks['Far away'],
    { polling: 'raf', timeout: 30_000 },
  )

  await page.evaluate(() =>
    localStorage.setItem(
      'direction-storage',
      JSON.stringify({ state: { language: 'ar', direction: 'rtl' }, version: 0 }),
    ),
  )
  await page.goto(`${boardApp.appUrl}/${setup.slug}`)
  await expect(page.getByRole('heading', { name: 'مهامي' })).toBeVisible({ timeout: 30_000 })
  await expect(flowBoard(page, 'Quiet flow')).toContainText('لا توجد مهام مسندة')
  await expect(page.locator('[data-slot="app-header"]')).toContainText('لوحة المعلومات')
  await page.screenshot({ path: screenshotPath('my-tasks-arabic'), fullPage: true })
})

test('my tasks draws a long column as it scrolls into view, in board order, and keeps the focused card drawn', async ({
  browser,
}) => {
  const me = await person('mytasks-long')
  const titles = Array.from({ length: 60 }, (_, i) => `Long task ${i + 1}`)
  const setup = await board(me, [], { Backlog: titles })
  const page = await signedInPage(browser, me.email)
  await page.goto(`${boardApp.appUrl}/${setup.slug}`)
  const cards = flowBoard(page, 'Launch plan').locator('[data-slot="my-task-card"]')
  await expect(cards.first()).toHaveText(/Long task 1\b/, { timeout: 30_000 })
  const drawnTitles = () => cards.locator('p').allTextContents()
  const first = await drawnTitles()
  expect(first.length).toBeLessThan(titles.length)
  expect(first).toEqual(titles.slice(0, first.length))

  // The focus stays on its card while the home scrolls away from it.
  const timer = cards.first().getByRole('button')
  await timer.focus()
  const home = page.locator('[data-slot="my-tasks-home"]')
  await home.evaluate((element) => (element.scrollTop = element.scrollHeight))
  const last = cards.filter({ hasText: 'Long task 60' })
  await expect(last).toBeVisible()
  await expect(timer).toBeFocused()
  const drawn = await drawnTitles()
  expect(drawn[0]).toBe('Long task 1')
  expect(drawn.slice(1)).toEqual(titles.slice(titles.length - drawn.length + 1))

  await last.dblclick()
  await expect(page).toHaveURL(`${boardUrl(setup)}?highlightTask=${setup.tasks['Long task 60']}`)
  await expect(
    page.locator(
      `[data-slot="kanban-item"][data-task-id="${setup.tasks['Long task 60']}"] [data-slot="task-card"]`,
    ),
  ).toHaveClass(/animate-border-pulse-primary/)
})
