import { expect as baseExpect, test, type Browser } from '@playwright/test'
import { expectSignedIn, FRAME_APPS, signInThroughForm } from '../../fixtures/frame'
import { screenshotPath } from '../../fixtures/output'
import { person } from '../../fixtures/people'
import { timeTeam, track } from '../../fixtures/time'

const app = FRAME_APPS.instant
const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 180_000 })
const PASSWORD = 'team-time-pass-1'
// Far from the database's UTC: the week and its days are Brisbane's.
const ZONE = 'Australia/Brisbane'

async function signedIn(browser: Browser, email: string) {
  const context = await browser.newContext({ viewport: { width: 1500, height: 1100 }, timezoneId: ZONE })
  const page = await context.newPage()
  await page.emulateMedia({ colorScheme: 'light' })
  await page.goto(app.appUrl)
  await signInThroughForm(page, email, PASSWORD)
  await expectSignedIn(page)
  return page
}

/** Today at a Brisbane wall-clock hour (UTC+10, no clock change). */
function brisbaneToday(hour: number, minute = 0): Date {
  const day = new Date(Date.now() + 10 * 3_600_000).toISOString().slice(0, 10)
  return new Date(Date.parse(`${day}T00:00:00Z`) + (hour - 10) * 3_600_000 + minute * 60_000)
}

test('an owner reviews the team week and month and opens a member in light, dark and Arabic', async ({
  browser,
}) => {
  const [owner, member] = await Promise.all([
    person('team-owner', PASSWORD, { full_name: 'Olga Owner', username: 'olga' }),
    person('team-member', PASSWORD, { full_name: 'Marc Member', username: 'marc' }),
  ])
  const team = await timeTeam(owner, [member], ['Logo sketches', 'Colour palette'])
  // Marc's entry starts at 00:30 Brisbane time, in the previous UTC day: it still counts today.
  await track(team, [
    {
      person: member,
      task: 0,
      start: brisbaneToday(0, 30),
      minutes: 150,
      rate: 40,
      description: 'Night shift',
    },
    { person: member, task: 1, start: brisbaneToday(1, 0), minutes: 30, rate: 40 },
    { person: owner, task: 1, start: brisbaneToday(0, 10), minutes: 60, rate: 80 },
  ])

  const page = await signedIn(browser, owner.email)
  await page.goto(`${app.appUrl}/${team.slug}/team-timesheets`)
  await expect(page.getByRole('heading', { name: 'Team Timesheets' })).toBeVisible({ timeout: 30_000 })
  const value = (key: string) => page.getByTestId(`team-card-${key}`).getByTestId('team-card-value')
  await expect(value('hours')).toHaveText('4h')
  await expect(value('members')).toHaveText('2')
  await expect(value('average')).toHaveText('2.0h')
  await expect(value('earnings')).toHaveText('200,00 €')
  await expect(page.getByTestId('team-card-hours')).toContainText('3 time entries')
  // One bar per member and per flow, and today's stacked bars in the week.
  await expect(page.getByTestId('hours-by-member').getByTestId('hours-bar')).toHaveCount(2)
  await expect(page.getByTestId('hours-by-project').getByTestId('hours-bar')).toHaveCount(1)
  await expect(page.getByTestId('hours-over-time').locator('[data-slot="bar-segment"]')).toHaveCount(2)
  // Pointed at, today's bar lists every member's hours and a member's bar names its hours.
  await page.getByTestId('hours-over-time').locator('[data-slot="bar-segment"]').first().hover()
  const dayTip = page.getByTestId('hours-over-time').locator('[data-slot="chart-tooltip"]')
  await expect(dayTip).toContainText(/Marc Member\s*3h/)
  await expect(dayTip).toContainText(/Olga Owner\s*1h/)
  await page.getByTestId('hours-by-member').getByTestId('hours-bar').first().hover()
  await expect(page.getByTestId('hours-by-member').locator('[data-slot="chart-tooltip"]')).toContainText(
    /Marc Member\s*3h/,
  )
  await page.mouse.move(0, 0)

  const rows = page.getByTestId('member-row')
  await expect(rows).toHaveCount(2)
  await expect(rows.nth(0)).toContainText('Marc Member')
  await expect(rows.nth(0)).toContainText('@marc')
  await expect(rows.nth(0)).toContainText('3h')
  await expect(rows.nth(0)).toContainText('Brand refresh')
  await rows.nth(0).click()
  const lines = page.getByTestId('member-entry-lines')
  await expect(lines.locator('tbody tr')).toHaveCount(2)
  await expect(lines).toContainText('00:30')
  await expect(lines).toContainText('Night shift')
  await expect(lines).toContainText('2h 30m')
  await page.getByRole('heading', { name: 'Team Timesheets' }).scrollIntoViewIfNeeded()
  await page.screenshot({ path: screenshotPath('team-timesheets-light'), fullPage: true })
  await page.emulateMedia({ colorScheme: 'dark' })
  await page.screenshot({ path: screenshotPath('team-timesheets-dark'), fullPage: true })
  await page.emulateMedia({ colorScheme: 'light' })

  // The month holds the same time; the month before holds none.
  await page.getByRole('button', { name: 'Month', exact: true }).click()
  await expect(value('hours')).toHaveText('4h')
  await page.getByRole('button', { name: 'Previous period' }).click()
  await expect(value('hours')).toHaveText('0m')
  await expect(page.getByTestId('hours-by-member')).toContainText('No time entries for this period')

  await page.evaluate(() =>
    localStorage.setItem(
      'direction-storage',
      JSON.stringify({ state: { language: 'ar', direction: 'rtl' }, version: 0 }),
    ),
  )
  // A new page starts again at this week.
  await page.reload()
  await expect(page.getByRole('heading', { name: 'سجلات وقت الفريق' })).toBeVisible({ timeout: 30_000 })
  await expect(value('hours')).toHaveText('4h')
  await page.getByTestId('member-row').nth(0).click()
  await expect(page.getByTestId('member-entry-lines')).toBeVisible()
  await page.screenshot({ path: screenshotPath('team-timesheets-arabic'), fullPage: true })
})

test('a member of the team is sent to the workspace home instead', async ({ browser }) => {
  const [owner, member] = await Promise.all([
    person('team-owner', PASSWORD, { full_name: 'Olga Owner' }),
    person('team-member', PASSWORD, { full_name: 'Marc Member' }),
  ])
  const team = await timeTeam(owner, [member], ['Logo sketches'])
  await track(team, [{ person: member, task: 0, start: new Date(Date.now() - 3_600_000), minutes: 30 }])
  const memberPage = await signedIn(browser, member.email)
  await memberPage.goto(`${app.appUrl}/${team.slug}/team-timesheets`)
  await expect(memberPage).toHaveURL(`${app.appUrl}/${team.slug}`, { timeout: 30_000 })
  await expect(memberPage.getByRole('heading', { name: 'Team Timesheets' })).toHaveCount(0)
})
