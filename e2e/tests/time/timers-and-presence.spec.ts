import { expect as baseExpect, test, type Browser, type Page } from '@playwright/test'
import { expectSignedIn, FRAME_APPS, serviceClientOf, signInThroughForm } from '../../fixtures/frame'
import { boxOf, overlap } from '../../fixtures/layout'
import { screenshotPath } from '../../fixtures/output'
import { person, type Person } from '../../fixtures/people'

const app = FRAME_APPS.instant
// A busy machine makes each page step slow; the steps themselves wait on what the page shows.
const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 180_000 })
const PASSWORD = 'timer-pass-1'

interface Team {
  slug: string
  flowId: string
  taskIds: [string, string]
}

/** A team of A with B in it, and one flow of both with two tasks. */
async function team(a: Person, b: Person): Promise<Team> {
  const service = serviceClientOf('instant')
  const slug = `time-${Date.now().toString(36)}${Math.floor(Math.random() * 1000)}`
  const ws = await a.client
    .from('kb_workspaces')
    .insert({ name: 'Timer team', slug, is_personal: false, created_by: a.id })
    .select('id')
    .single()
  if (ws.error) throw ws.error
  const workspaceId = (ws.data as { id: string }).id
  await service
    .from('kb_workspace_members')
    .insert({ workspace_id: workspaceId, user_id: b.id, role: 'member' })
  const flow = await service
    .from('kb_flows')
    .insert({ workspace_id: workspaceId, name: 'Launch plan', created_by: a.id })
    .select('id')
    .single()
  if (flow.error) throw flow.error
  const flowId = (flow.data as { id: string }).id
  // The creator is the flow's owner already.
  const member = await service
    .from('kb_flow_members')
    .insert({ flow_id: flowId, user_id: b.id, role: 'member' })
  if (member.error) throw member.error
  const column = await service
    .from('kb_columns')
    .insert({ flow_id: flowId, name: 'To do' })
    .select('id')
    .single()
  const tasks = await service
    .from('kb_tasks')
    .insert(
      ['Write the plan', 'Review the budget'].map((title, order_index) => ({
        column_id: (column.data as { id: string }).id,
        title,
        order_index,
        created_by: a.id,
        owner_id: a.id,
      })),
    )
    .select('id, title')
    .order('order_index')
  if (tasks.error) throw tasks.error
  const ids = (tasks.data as { id: string }[]).map((t) => t.id)
  return { slug, flowId, taskIds: [ids[0]!, ids[1]!] }
}

/** What B's own session reads of A's presence: the rows B's avatars are drawn from. */
async function presenceSeenBy(b: Person, a: Person) {
  const { data } = await b.client
    .from('kb_user_presence')
    .select('is_online, kb_tasks(title)')
    .eq('user_id', a.id)
    .maybeSingle()
  const row = data as { is_online: boolean; kb_tasks: { title: string } | null } | null
  return { online: row?.is_online ?? false, task: row?.kb_tasks?.title ?? null }
}

// Within seconds: well inside the heartbeat, so only the write of the change itself can explain it.
const SECONDS = { timeout: 8_000 }

async function signedInPage(browser: Browser, email: string): Promise<Page> {
  const context = await browser.newContext()
  const page = await context.newPage()
  await page.emulateMedia({ colorScheme: 'light' })
  await page.goto(app.appUrl)
  await signInThroughForm(page, email, PASSWORD)
  await expectSignedIn(page)
  return page
}

const taskPage = (t: Team, index: 0 | 1) =>
  `${app.appUrl}/${t.slug}/flow/${t.flowId}/tasks/${t.taskIds[index]}`

test('A times a task, switches to another and stops, and B sees what A works on until A signs out', async ({
  browser,
}) => {
  const [a, b] = await Promise.all([person('timer-a', PASSWORD), person('timer-b', PASSWORD)])
  const t = await team(a, b)
  const pageA = await signedInPage(browser, a.email)
  const pageB = await signedInPage(browser, b.email)
  await pageB.goto(`${app.appUrl}/${t.slug}`)

  await pageA.goto(taskPage(t, 0))
  await pageA.getByRole('button', { name: 'Start timer' }).click()
  const widget = pageA.getByTestId('timer-widget')
  await expect(widget).toContainText('Write the plan')
  await expect(widget).toContainText('Launch plan')
  await expect(pageA.getByTestId('timer-widget-clock')).toHaveText(/^00:00:0[1-9]|^00:00:[1-5]\d/)
  await expect.poll(() => presenceSeenBy(b, a), SECONDS).toEqual({ online: true, task: 'Write the plan' })
  await pageA.screenshot({ path: screenshotPath('timer-widget-light') })
  await pageA.emulateMedia({ colorScheme: 'dark' })
  await pageA.screenshot({ path: screenshotPath('timer-widget-dark') })
  await pageA.emulateMedia({ colorScheme: 'light' })

  await pageA.goto(taskPage(t, 1))
  await pageA.getByRole('button', { name: 'Start timer' }).click()
  const dialog = pageA.getByRole('alertdialog', { name: 'Switch Timer?' })
  await expect(dialog).toContainText('You currently have a timer running on "Write the plan".')
  await pageA.screenshot({ path: screenshotPath('timer-switch-dialog') })
  await dialog.getByRole('button', { name: 'Switch Timer' }).click()
  await expect(widget).toContainText('Review the budget')
  await expect(pageA.getByRole('button', { name: 'Stop timer' }).first()).toBeVisible()
  await expect.poll(() => presenceSeenBy(b, a), SECONDS).toEqual({ online: true, task: 'Review the budget' })

  await widget.getByRole('button', { name: 'Stop timer' }).click()
  await expect(widget).toBeHidden()
  await expect.poll(() => presenceSeenBy(b, a), SECONDS).toEqual({ online: true, task: null })
  const { data: entries } = await a.client
    .from('kb_time_entries')
    .select('task_id, end_time, duration_seconds')
    .order('start_time')
  expect(entries).toEqual([
    expect.objectContaining({ task_id: t.taskIds[0], duration_seconds: expect.any(Number) }),
    expect.objectContaining({ task_id: t.taskIds[1], duration_seconds: expect.any(Number) }),
  ])

  await pageA.getByRole('button', { name: new RegExp(a.email.split('@')[0]!) }).click()
  await pageA.getByRole('menuitem', { name: 'Log out' }).click()
  await expect(pageA.locator('[data-slot="auth-screen"]')).toBeVisible()
  await expect.poll(() => presenceSeenBy(b, a), SECONDS).toEqual({ online: false, task: null })
})

test('the timer widget in Arabic, and closing the window marks the person offline at once', async ({
  browser,
}) => {
  const [a, b] = await Promise.all([person('close-a', PASSWORD), person('close-b', PASSWORD)])
  const t = await team(a, b)
  await a.client.from('kb_profiles').update({ language: 'ar' }).eq('id', a.id)
  const pageA = await signedInPage(browser, a.email)
  await pageA.goto(taskPage(t, 0))
  await expect(pageA.locator('html')).toHaveAttribute('dir', 'rtl')
  await pageA.getByRole('button', { name: 'بدء المؤقت' }).click()
  await expect(pageA.getByTestId('timer-widget')).toContainText('Write the plan')
  await expect.poll(() => presenceSeenBy(b, a), SECONDS).toEqual({ online: true, task: 'Write the plan' })
  // Right to left the sidebar and its user menu are on the right: the card waits in the other corner.
  const widget = pageA.getByTestId('timer-widget')
  const shoot = async (name: string) => {
    await pageA.screenshot({ path: screenshotPath(name) })
    await pageA.emulateMedia({ colorScheme: 'dark' })
    await pageA.screenshot({ path: screenshotPath(`${name}-dark`) })
    await pageA.emulateMedia({ colorScheme: 'light' })
  }
  await pageA.setViewportSize({ width: 1280, height: 800 })
  await expect.poll(() => widget.boundingBox().then((box) => box && Math.round(box.x))).toBe(24)
  const card = (await widget.boundingBox())!
  const menu = (await pageA.locator('[data-slot="user-menu"]').boundingBox())!
  expect(card.x + card.width).toBeLessThan(menu.x)
  await shoot('timer-widget-arabic')
  // Narrow, the sidebar folds away and the card keeps its corner.
  await pageA.setViewportSize({ width: 700, height: 800 })
  await expect(pageA.locator('[data-slot="user-menu"]')).toHaveCount(0)
  await expect.poll(() => widget.boundingBox().then((box) => box && Math.round(box.x))).toBe(24)
  await shoot('timer-widget-arabic-700')

  await pageA.context().close()
  await expect.poll(() => presenceSeenBy(b, a), SECONDS).toEqual({ online: false, task: null })
})

test('the note saves on Enter, the card leaves every "Add task" free in its corner, and a dragged card is mirrored in Arabic', async ({
  browser,
}) => {
  const [a, b] = await Promise.all([person('note-a', PASSWORD), person('note-b', PASSWORD)])
  const t = await team(a, b)
  // A column taller than the window, and a second one beside it.
  const service = serviceClientOf('instant')
  const { data: first } = await service.from('kb_tasks').select('column_id').eq('id', t.taskIds[0]).single()
  const columnId = (first as { column_id: string }).column_id
  const more = await service.from('kb_tasks').insert(
    Array.from({ length: 10 }, (_, i) => ({
      column_id: columnId,
      title: `Step ${i + 1}`,
      order_index: i + 2,
      created_by: a.id,
      owner_id: a.id,
    })),
  )
  if (more.error) throw more.error
  await service.from('kb_columns').insert({ flow_id: t.flowId, name: 'Done', order_index: 1 })
  const page = await signedInPage(browser, a.email)
  await page.setViewportSize({ width: 1280, height: 800 })
  await page.goto(taskPage(t, 0))
  await page.getByRole('button', { name: 'Start timer' }).click()
  const widget = page.getByTestId('timer-widget')
  await expect(widget).toContainText('Write the plan')

  await widget.getByRole('button', { name: 'Note' }).click()
  const note = page.getByRole('textbox', { name: 'Note' })
  await note.fill('Outline first')
  await note.press('Enter')
  await expect.soft(page.getByText('Note saved')).toBeVisible()
  await expect.soft(page.getByTestId('timer-note-dot')).toBeVisible()
  expect.soft(page.url()).toBe(taskPage(t, 0))
  const { data: entry } = await a.client.from('kb_time_entries').select('description').single()
  expect.soft(entry).toEqual({ description: 'Outline first' })

  await page.goto(`${app.appUrl}/${t.slug}/flow/${t.flowId}/kanban`)
  const addTask = page.getByRole('button', { name: 'Add task' })
  await expect(addTask).toHaveCount(2)
  for (const width of [1280, 800]) {
    await page.setViewportSize({ width, height: 800 })
    await page
      .locator('[data-slot="flow-content"]')
      .evaluate((content) => content.scrollTo(0, content.scrollHeight))
    const card = await boxOf(widget)
    for (const button of await addTask.all())
      expect.soft(overlap(card, await boxOf(button)), `"Add task" at ${width} px`).toBe(false)
    await page.screenshot({ path: screenshotPath(`timer-widget-board-${width}`) })
  }
  await page.emulateMedia({ colorScheme: 'dark' })
  await page.screenshot({ path: screenshotPath('timer-widget-board-800-dark') })
  await page.emulateMedia({ colorScheme: 'light' })

  // Dragged near the sidebar's far side, then shown right to left: the card keeps that side.
  await page.setViewportSize({ width: 1280, height: 800 })
  const handle = await boxOf(widget.locator('[data-timer-drag-handle]'))
  await page.mouse.move(handle.x + handle.width / 2, handle.y + handle.height / 2)
  await page.mouse.down()
  await page.mouse.move(400, 300, { steps: 8 })
  await page.mouse.up()
  const dragged = await boxOf(widget)
  await a.client.from('kb_profiles').update({ language: 'ar' }).eq('id', a.id)
  await page.reload()
  await expect(page.locator('html')).toHaveAttribute('dir', 'rtl')
  await page.screenshot({ path: screenshotPath('timer-widget-mirrored-arabic') })
  await expect
    .poll(async () => {
      const box = await boxOf(widget)
      // Arabic type may make the card a pixel wider or narrower.
      return { mirrored: Math.abs(1280 - (box.x + box.width) - dragged.x) <= 2, y: Math.round(box.y) }
    })
    .toEqual({ mirrored: true, y: Math.round(dragged.y) })
})

test("one press waits only on its own card, and a page clock ten minutes ahead still counts from the server's start", async ({
  browser,
}) => {
  const a = await person('time-skew-a', PASSWORD, { full_name: 'Amira Skew' })
  const b = await person('time-skew-b', PASSWORD, { full_name: 'Bruno Skew' })
  const t = await team(a, b)
  const context = await browser.newContext()
  await context.addInitScript(() => {
    const pageNow = Date.now.bind(Date)
    Date.now = () => pageNow() + 10 * 60_000
  })
  const page = await context.newPage()
  await page.goto(app.appUrl)
  await signInThroughForm(page, a.email, PASSWORD)
  await expectSignedIn(page)
  await page.goto(`${app.appUrl}/${t.slug}/flow/${t.flowId}/kanban`)
  const card = (title: string) => page.locator('[data-slot="task-card"]').filter({ hasText: title })
  const timerButton = (title: string) => card(title).getByRole('button', { name: /^(Start|Stop) timer$/ })
  await expect(timerButton('Write the plan')).toBeEnabled()

  // The start is held on its way, so the pressed card's wait can be seen.
  let release = () => {}
  const held = new Promise<void>((resolve) => (release = resolve))
  await page.route('**/rest/v1/rpc/kb_start_timer*', async (route) => {
    await held
    await route.continue()
  })
  await timerButton('Write the plan').click()
  await expect(timerButton('Write the plan')).toBeDisabled()
  await expect(timerButton('Review the budget')).toBeEnabled()
  release()

  await expect(timerButton('Write the plan')).toHaveAccessibleName('Stop timer')
  // Counting: past the first second and under a minute, where the page's own clock would show ten.
  await expect(page.getByTestId('timer-widget-clock')).toHaveText(/^00:00:(0[1-9]|[1-5]\d)$/)
  await expect(card('Write the plan').getByTestId('task-timer-time')).toHaveText(/^0:(0[1-9]|[1-5]\d)$/)
  await page.screenshot({ path: screenshotPath('time-skewed-page-clock') })
  await context.close()
})
