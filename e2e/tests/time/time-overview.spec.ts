import { expect as baseExpect, test } from '@playwright/test'
import { expectSignedIn, FRAME_APPS, signInThroughForm } from '../../fixtures/frame'
import { screenshotPath } from '../../fixtures/output'
import { person } from '../../fixtures/people'
import { timeTeam, track } from '../../fixtures/time'

const app = FRAME_APPS.instant
const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 180_000 })
const PASSWORD = 'overview-pass-1'

/** A fixed-offset zone where it is about noon now, so the entries of the last three hours are all today's. */
function zoneNearNoon(now: Date): string {
  const offset = 12 - now.getUTCHours()
  // The Etc zones' signs run the other way: Etc/GMT-3 is three hours ahead of UTC.
  return offset === 0 ? 'Etc/GMT' : `Etc/GMT${offset > 0 ? '-' : '+'}${Math.abs(offset)}`
}

test('the home overview measures the day against goals set, changed and refused', async ({ browser }) => {
  const me = await person('overview', PASSWORD, { full_name: 'Nora Goal' })
  const team = await timeTeam(me, [], ['Write the brief', 'Client call'])
  const now = Date.now()
  await track(team, [
    { person: me, task: 0, start: new Date(now - 3 * 3_600_000), minutes: 90 },
    { person: me, task: 1, start: new Date(now - 60 * 60_000), minutes: 30 },
  ])
  const goals = async () =>
    (
      await me.client
        .from('kb_time_objectives')
        .select('daily_goal_minutes, weekly_goal_minutes, monthly_goal_minutes')
        .eq('workspace_id', team.workspaceId)
        .maybeSingle()
    ).data

  const context = await browser.newContext({
    viewport: { width: 1400, height: 900 },
    timezoneId: zoneNearNoon(new Date(now)),
  })
  const page = await context.newPage()
  await page.emulateMedia({ colorScheme: 'light' })
  await page.goto(app.appUrl)
  await signInThroughForm(page, me.email, PASSWORD)
  await expectSignedIn(page)
  await page.goto(`${app.appUrl}/${team.slug}`)
  const cards = page.getByTestId('goal-card')
  const today = cards.nth(0)
  const week = cards.nth(1)
  await expect(today.getByTestId('goal-card-total')).toHaveText('2h', { timeout: 30_000 })
  await expect(today).toContainText('Write the brief')
  await expect(week.getByTestId('goal-card-total')).toHaveText('2h')

  // A daily goal of 8 hours, then changed to 7h30.
  await today.getByRole('button', { name: 'Set goal' }).click()
  const dialog = page.getByRole('dialog')
  await expect(dialog.getByRole('heading', { name: 'Daily Goal' })).toBeVisible()
  await dialog.getByLabel('Goal').fill('8h')
  await dialog.getByRole('button', { name: 'Save' }).click()
  await expect(dialog).toBeHidden()
  await expect(today.getByTestId('goal-card-goal')).toHaveText('/ 8h')
  await expect(today).toContainText('25% of goal')
  expect(await goals()).toEqual({
    daily_goal_minutes: 480,
    weekly_goal_minutes: null,
    monthly_goal_minutes: null,
  })
  await today.getByRole('button', { name: 'Edit goal' }).click()
  await expect(dialog.getByLabel('Goal')).toHaveValue('8h')
  await dialog.getByLabel('Goal').fill('7h30')
  await expect(dialog).toContainText('= 7h 30m')
  await dialog.getByRole('button', { name: 'Save' }).click()
  await expect(today.getByTestId('goal-card-goal')).toHaveText('/ 7h 30m')

  // A weekly goal past 168 hours is refused as typed, and nothing is written.
  await week.getByRole('button', { name: 'Set goal' }).click()
  await dialog.getByLabel('Goal').fill('40h')
  await dialog.getByRole('button', { name: 'Save' }).click()
  await expect(week.getByTestId('goal-card-goal')).toHaveText('/ 40h')
  await week.getByRole('button', { name: 'Edit goal' }).click()
  await dialog.getByLabel('Goal').fill('200h')
  await expect(dialog).toContainText('Duration cannot exceed 168 hours')
  await expect(dialog.getByRole('button', { name: 'Save' })).toBeDisabled()
  await dialog.getByLabel('Goal').press('Enter')
  await expect(dialog).toBeVisible()
  await page.screenshot({ path: screenshotPath('time-overview-invalid-goal') })
  await page.keyboard.press('Escape')
  await expect(dialog).toBeHidden()
  expect(await goals()).toEqual({
    daily_goal_minutes: 450,
    weekly_goal_minutes: 2400,
    monthly_goal_minutes: null,
  })
  await expect(week.getByTestId('goal-card-goal')).toHaveText('/ 40h')

  await page.screenshot({ path: screenshotPath('time-overview-light') })
  await page.emulateMedia({ colorScheme: 'dark' })
  await page.screenshot({ path: screenshotPath('time-overview-dark') })
  await page.emulateMedia({ colorScheme: 'light' })
  await page.evaluate(() =>
    localStorage.setItem(
      'direction-storage',
      JSON.stringify({ state: { language: 'ar', direction: 'rtl' }, version: 0 }),
    ),
  )
  await page.reload()
  await expect(page.getByTestId('goal-card').nth(0)).toContainText('من الهدف', { timeout: 30_000 })
  await page.screenshot({ path: screenshotPath('time-overview-arabic') })
})
