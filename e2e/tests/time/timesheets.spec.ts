import { expect as baseExpect, test, type Browser, type Page } from '@playwright/test'
import { expectSignedIn, FRAME_APPS, serviceClientOf, signInThroughForm } from '../../fixtures/frame'
import { screenshotPath } from '../../fixtures/output'
import { person, type Person } from '../../fixtures/people'

const app = FRAME_APPS.instant
const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 180_000 })
const PASSWORD = 'timesheet-pass-1'

interface Desk {
  slug: string
  flowId: string
  taskId: string
  personalFlowId: string
  personalTaskId: string
}

async function flowWithTask(
  workspaceId: string,
  owner: Person,
  name: string,
  title: string,
): Promise<{ flowId: string; taskId: string }> {
  const service = serviceClientOf('instant')
  const flow = await service
    .from('kb_flows')
    .insert({ workspace_id: workspaceId, name, created_by: owner.id })
    .select('id')
    .single()
  if (flow.error) throw flow.error
  const flowId = (flow.data as { id: string }).id
  const column = await service
    .from('kb_columns')
    .insert({ flow_id: flowId, name: 'To do' })
    .select('id')
    .single()
  if (column.error) throw column.error
  const task = await service
    .from('kb_tasks')
    .insert({
      column_id: (column.data as { id: string }).id,
      title,
      created_by: owner.id,
      owner_id: owner.id,
    })
    .select('id')
    .single()
  if (task.error) throw task.error
  return { flowId, taskId: (task.data as { id: string }).id }
}

/** A team workspace billed in dollars with one flow, and a flow in the person's own (euro) workspace. */
async function desk(a: Person): Promise<Desk> {
  const service = serviceClientOf('instant')
  const slug = `sheet-${Date.now().toString(36)}${Math.floor(Math.random() * 1000)}`
  const ws = await a.client
    .from('kb_workspaces')
    .insert({ name: 'Studio', slug, is_personal: false, created_by: a.id, currency: 'USD' })
    .select('id')
    .single()
  if (ws.error) throw ws.error
  const team = await flowWithTask((ws.data as { id: string }).id, a, 'Launch plan', 'Write the plan')
  const personal = await service
    .from('kb_workspaces')
    .select('id')
    .eq('created_by', a.id)
    .eq('is_personal', true)
    .single()
  if (personal.error) throw personal.error
  const own = await flowWithTask((personal.data as { id: string }).id, a, 'Reading', 'Read the paper')
  return { slug, ...team, personalFlowId: own.flowId, personalTaskId: own.taskId }
}

interface SeedEntry {
  /** Days from this week's Monday, in the browser's zone. */
  day: number
  /** Local start, "HH:mm:ss". */
  at: string
  seconds: number
  flow: 'team' | 'personal'
  rate?: number
  note?: string
}

/** The instants of local times in the page's own zone, which is what the person reads. */
async function localInstants(page: Page, entries: SeedEntry[]) {
  return page.evaluate((list) => {
    const now = new Date()
    const monday = new Date(now.getFullYear(), now.getMonth(), now.getDate() - ((now.getDay() + 6) % 7))
    return list.map(({ day, at, seconds }) => {
      const [h, m, s] = at.split(':').map(Number)
      const start = new Date(monday.getFullYear(), monday.getMonth(), monday.getDate() + day, h, m, s)
      return { start: start.toISOString(), end: new Date(start.getTime() + seconds * 1000).toISOString() }
    })
  }, entries)
}

async function seed(page: Page, a: Person, d: Desk, entries: SeedEntry[]) {
  const instants = await localInstants(page, entries)
  const rows = entries.map((entry, index) => ({
    user_id: a.id,
    task_id: entry.flow === 'team' ? d.taskId : d.personalTaskId,
    flow_id: entry.flow === 'team' ? d.flowId : d.personalFlowId,
    start_time: instants[index]!.start,
    end_time: instants[index]!.end,
    hourly_rate_snapshot: entry.rate ?? null,
    description: entry.note ?? null,
  }))
  const { data, error } = await serviceClientOf('instant').from('kb_time_entries').insert(rows).select('*')
  if (error) throw error
  return data as { id: string; start_time: string; end_time: string; duration_seconds: number }[]
}

async function signedInPage(browser: Browser, a: Person, timezoneId: string): Promise<Page> {
  const context = await browser.newContext({ timezoneId, viewport: { width: 1400, height: 1000 } })
  const page = await context.newPage()
  await page.emulateMedia({ colorScheme: 'light' })
  await page.goto(app.appUrl)
  await signInThroughForm(page, a.email, PASSWORD)
  await expectSignedIn(page)
  return page
}

/**
 * The hours each drawn bar stands for, by its axis label: the stacked rectangles' heights over the
 * y axis's scale, read from two of its ticks.
 */
async function drawnHours(page: Page): Promise<Record<string, number>> {
  const chart = page.getByTestId('time-distribution')
  await expect(chart.locator('[data-slot="bar-segment"]').first()).toBeVisible()
  return chart.evaluate((root) => {
    // The axes' tick texts: the hour scale reads "1.5h", the buckets "Tue" or "Week 2".
    const ticks = [...root.querySelectorAll('text[data-slot="hour-tick"], text[data-slot="bar-label"]')].map(
      (text) => {
        const box = (text as SVGGraphicsElement).getBBox()
        return { text: text.textContent ?? '', x: box.x + box.width / 2, y: box.y + box.height / 2 }
      },
    )
    const scale = ticks
      .filter((tick) => /^\d+(\.\d+)?h$/.test(tick.text))
      .map((tick) => ({ hours: parseFloat(tick.text), y: tick.y }))
    const labels = ticks.filter((tick) => !/^\d+(\.\d+)?h$/.test(tick.text))
    const low = scale[0]!
    const high = scale[scale.length - 1]!
    const pixelsPerHour = Math.abs(low.y - high.y) / Math.abs(high.hours - low.hours)
    const hours: Record<string, number> = Object.fromEntries(labels.map(({ text }) => [text, 0]))
    for (const bar of root.querySelectorAll('[data-slot="bar-segment"]')) {
      const box = (bar as SVGGraphicsElement).getBBox()
      if (box.height === 0) continue
      const center = box.x + box.width / 2
      const nearest = labels.reduce((a, b) => (Math.abs(b.x - center) < Math.abs(a.x - center) ? b : a))
      hours[nearest.text] = (hours[nearest.text] ?? 0) + box.height / pixelsPerHour
    }
    return hours
  })
}

/** Drawn hours against the expected ones, to a pixel's worth of the scale. */
function expectHours(drawn: Record<string, number>, expected: Record<string, number>) {
  expect(Object.keys(drawn)).toEqual(Object.keys(expected))
  for (const [label, hours] of Object.entries(expected))
    expect(
      Math.abs((drawn[label] ?? 0) - hours),
      `${label}: ${drawn[label]} h drawn, ${hours} h expected`,
    ).toBeLessThan(0.02)
}

const WEEK: SeedEntry[] = [
  // Ten past local midnight on Monday: the previous day in UTC east of it.
  { day: 0, at: '00:10:00', seconds: 3600, flow: 'team', rate: 60 },
  // Ninety minutes from 23:00 on Tuesday: counted on Tuesday, where it starts.
  { day: 1, at: '23:00:00', seconds: 5400, flow: 'team', rate: 60 },
  { day: 1, at: '10:00:00', seconds: 1800, flow: 'personal', rate: 40 },
  // A sub-minute entry whose seconds an edit of its note must keep.
  { day: 2, at: '09:00:15', seconds: 37, flow: 'team', note: 'quick call' },
  // Late on Sunday: the next day in UTC west of it.
  { day: 6, at: '23:40:00', seconds: 1200, flow: 'personal' },
  // The Sunday before: outside the week in the person's zone, whatever UTC says.
  { day: -1, at: '23:30:00', seconds: 3600, flow: 'team' },
]

for (const { zone, name } of [
  { zone: 'Australia/Brisbane', name: 'UTC+10' },
  { zone: 'America/Los_Angeles', name: 'UTC-8' },
]) {
  test(`in ${name}, the week and the month count each entry on its local day, and the note of an entry is edited keeping its seconds`, async ({
    browser,
  }) => {
    const a = await person('sheet', PASSWORD, { full_name: 'Sheet Keeper' })
    const d = await desk(a)
    const page = await signedInPage(browser, a, zone)
    const seeded = await seed(page, a, d, WEEK)
    await page.goto(`${app.appUrl}/${d.slug}/timesheets`)

    await expect(page.getByRole('heading', { name: 'My Timesheets' })).toBeVisible()
    await expect(page.getByTestId('total-hours')).toContainText('3h 21m')
    await expect(page.getByTestId('total-hours')).toContainText('5 time entries')
    await expect(page.getByTestId('average-daily')).toContainText('4 days with entries')
    // Dollars of the team and euros of the own workspace, each in its currency.
    await expect(page.getByTestId('total-earnings')).toContainText('$150.00')
    await expect(page.getByTestId('total-earnings')).toContainText('20,00 €')
    await expect(page.getByTestId('total-earnings')).toContainText('3.0 billable hours')
    expectHours(await drawnHours(page), { Mon: 1, Tue: 2, Wed: 0.01, Thu: 0, Fri: 0, Sat: 0, Sun: 0.33 })

    const flows = page.getByTestId('flow-row')
    await expect(flows).toHaveCount(2)
    await expect(flows.nth(0)).toContainText('Launch plan')
    await expect(flows.nth(0)).toContainText('2h 31m')
    await expect(flows.nth(0)).toContainText('75%')
    await expect(flows.nth(1)).toContainText('Reading')
    await expect(flows.nth(1)).toContainText('50m')
    await flows.nth(1).click()
    await expect(page.getByTestId('flow-breakdown')).toContainText('Read the paper')
    await page.mouse.move(0, 0)
    await page.screenshot({ path: screenshotPath(`timesheets-week-${name}`), fullPage: true })

    // The note of the sub-minute entry: start, end and length stay to the second.
    const short = seeded[3]!
    const row = page.locator(`[data-entry-id="${short.id}"]`)
    await expect(row).toContainText('quick call')
    await row.getByRole('button', { name: 'Open menu' }).click()
    await page.getByRole('menuitem', { name: 'Edit' }).click()
    const dialog = page.getByRole('dialog', { name: 'Edit Time Entry' })
    await expect(dialog).toContainText('Write the plan - Launch plan')
    await dialog.getByLabel('Description (optional)').fill('quick call with the printer')
    await dialog.getByRole('button', { name: 'Save Changes' }).click()
    await expect(page.getByText('Time entry updated')).toBeVisible()
    await expect(row).toContainText('quick call with the printer')
    const stored = await serviceClientOf('instant')
      .from('kb_time_entries')
      .select('start_time, end_time, duration_seconds, description')
      .eq('id', short.id)
      .single()
    expect(stored.data).toEqual({
      start_time: short.start_time,
      end_time: short.end_time,
      duration_seconds: 37,
      description: 'quick call with the printer',
    })

    // The month: every entry counted in its total lies in one of its week bars.
    await page.getByRole('button', { name: 'Month' }).click()
    await expect(page.getByTestId('period-label')).not.toContainText(' - ')
    const month = await drawnHours(page)
    expect(Object.keys(month)[0]).toBe('Week 1')
    const totalText =
      (await page.getByTestId('total-hours').locator('[data-slot="value"]').textContent()) ?? ''
    const [, h = '0', m = '0'] = /(?:(\d+)h)?\s*(?:(\d+)m)?/.exec(totalText) ?? []
    const barSum = Object.values(month).reduce((sum, hours) => sum + hours, 0)
    expect(Math.abs(barSum - (Number(h) + Number(m) / 60))).toBeLessThan(0.05)
    await page.mouse.move(0, 0)
    await page.screenshot({ path: screenshotPath(`timesheets-month-${name}`), fullPage: true })
    await page.context().close()
  })
}

test('in a flow tab a failed read offers a retry, a manual entry of "1,5h" is added, then deleted after confirming; light, dark and Arabic', async ({
  browser,
}) => {
  // Three pages of the app and a read retried to its end: a long journey on a busy machine.
  test.setTimeout(300_000)
  const a = await person('sheet-add', PASSWORD)
  const d = await desk(a)
  const page = await signedInPage(browser, a, 'Australia/Brisbane')
  // A failed read is told with a retry, not as an empty period.
  const entriesRead = '**/rest/v1/kb_time_entries?*'
  await page.route(entriesRead, (route) =>
    route.request().method() === 'GET'
      ? route.fulfill({ status: 503, contentType: 'application/json', body: '{"message":"unavailable"}' })
      : route.fallback(),
  )
  await page.goto(`${app.appUrl}/${d.slug}/flow/${d.flowId}/timesheets`)
  await expect(page.getByRole('heading', { name: 'Launch plan - Timesheets' })).toBeVisible()
  const failure = page.getByRole('alert').filter({ hasText: 'The time entries could not be loaded' })
  await expect(failure).toBeVisible({ timeout: 60_000 })
  await expect(page.getByText('No time entries for this period')).toHaveCount(0)
  await page.unroute(entriesRead)
  await failure.getByRole('button', { name: 'Try again' }).click()
  await expect(page.getByTestId('time-entries')).toContainText('No time entries for this period')

  await page.getByRole('button', { name: 'Add Entry' }).click()
  const dialog = page.getByRole('dialog', { name: 'Add Time Entry' })
  await expect(dialog).toContainText('Add a manual time entry to Launch plan')
  const add = dialog.getByRole('button', { name: 'Add Entry' })
  await dialog.getByLabel('Duration').fill('25h')
  await expect(dialog).toContainText('Duration cannot exceed 24 hours')
  await dialog.getByLabel('Duration').fill('1,5h')
  await expect(dialog).toContainText('= 1h 30m')
  await expect(add).toBeDisabled()
  await dialog.getByRole('combobox').click()
  await page.getByRole('option', { name: 'Write the plan' }).click()
  await dialog.getByLabel('Description (optional)').fill('Printed proofs')
  await add.click()
  await expect(page.getByText('Time entry added')).toBeVisible()
  const row = page.getByTestId('entry-row')
  await expect(row).toHaveCount(1)
  await expect(row).toContainText('09:00 - 10:30')
  await expect(row).toContainText('1h 30m')
  await expect(page.getByTestId('total-hours')).toContainText('1h 30m')
  const stored = await serviceClientOf('instant')
    .from('kb_time_entries')
    .select('id, duration_seconds, description, hourly_rate_snapshot')
    .eq('user_id', a.id)
  expect(stored.data).toEqual([
    expect.objectContaining({
      duration_seconds: 5400,
      description: 'Printed proofs',
      hourly_rate_snapshot: null,
    }),
  ])

  await page.mouse.move(0, 0)
  await page.screenshot({ path: screenshotPath('timesheets-flow-light'), fullPage: true })
  await page.emulateMedia({ colorScheme: 'dark' })
  await page.screenshot({ path: screenshotPath('timesheets-flow-dark'), fullPage: true })
  await page.emulateMedia({ colorScheme: 'light' })

  await row.click({ button: 'right' })
  await page.getByRole('menuitem', { name: 'Delete' }).click()
  const confirm = page.getByRole('alertdialog', { name: 'Delete Time Entry?' })
  await expect(confirm).toContainText('This action cannot be undone.')
  await confirm.getByRole('button', { name: 'Cancel' }).click()
  await expect(row).toHaveCount(1)
  await row.getByRole('button', { name: 'Open menu' }).click()
  await page.getByRole('menuitem', { name: 'Delete' }).click()
  await page.getByRole('alertdialog').getByRole('button', { name: 'Delete' }).click()
  await expect(page.getByText('Time entry deleted')).toBeVisible()
  await expect(page.getByTestId('time-entries')).toContainText('No time entries for this period')
  const left = await serviceClientOf('instant').from('kb_time_entries').select('id').eq('user_id', a.id)
  expect(left.data).toEqual([])

  await seed(page, a, d, WEEK.slice(0, 3))
  const profile = await a.client.from('kb_profiles').update({ language: 'ar' }).eq('id', a.id)
  if (profile.error) throw profile.error
  await page.goto(`${app.appUrl}/${d.slug}/timesheets`)
  await page.reload()
  await expect(page.locator('html')).toHaveAttribute('dir', 'rtl')
  await expect(page.getByRole('heading', { name: 'جداول أوقاتي' })).toBeVisible()
  await expect(page.getByTestId('flow-row')).toHaveCount(2)
  await page.mouse.move(0, 0)
  await page.screenshot({ path: screenshotPath('timesheets-arabic'), fullPage: true })
  await page.context().close()
})

test('a week of eighty entries draws only the rows near the window and scrolls down to its oldest', async ({
  browser,
}) => {
  const a = await person('sheet', PASSWORD, { full_name: 'Sheet Keeper' })
  const d = await desk(a)
  const page = await signedInPage(browser, a, 'Europe/Paris')
  const busy: SeedEntry[] = Array.from({ length: 80 }, (_, index) => ({
    day: Math.floor(index / 16),
    at: `${String(6 + (index % 16)).padStart(2, '0')}:00:00`,
    seconds: 1200,
    flow: 'team',
  }))
  const seeded = await seed(page, a, d, busy)
  await page.goto(`${app.appUrl}/${d.slug}/timesheets`)

  const table = page.getByTestId('time-entries')
  await expect(table.locator('[data-slot="entry-count"]')).toHaveText('(80)')
  const drawn = await page.getByTestId('entry-row').count()
  expect(drawn).toBeGreaterThan(0)
  expect(drawn).toBeLessThan(80)
  // Newest first: the first entry written, Monday at six, is the table's last row.
  const oldest = page.locator(`[data-entry-id="${seeded[0]!.id}"]`)
  await table.hover()
  await expect(async () => {
    await page.mouse.wheel(0, 2000)
    await expect(oldest).toBeInViewport({ timeout: 500 })
  }).toPass({ timeout: 20_000 })
  await expect(oldest).toContainText('06:00 - 06:20')
  await page.context().close()
})
