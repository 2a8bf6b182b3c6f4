import { expect as baseExpect, test, type Browser, type Page } from '@playwright/test'
import { expectSignedIn, FRAME_APPS, signInThroughForm } from '../../fixtures/frame'
import { screenshotPath } from '../../fixtures/output'
import { person, type Person } from '../../fixtures/people'
import {
  FRAMED_COLOURS,
  FRAMED_POINTS,
  frameAtZoomTwo,
  near,
  pictureColours,
  quadrantPicture,
} from '../../fixtures/pictures'

const app = FRAME_APPS.instant
const expect = baseExpect.configure({ timeout: 30_000 })
test.describe.configure({ timeout: 240_000 })
const PASSWORD = 'account-pass-1'

/** Signed in and on the account page of the personal workspace. */
async function accountPage(browser: Browser, who: Person): Promise<Page> {
  const page = await (await browser.newContext()).newPage()
  await page.emulateMedia({ colorScheme: 'light' })
  await page.goto(app.appUrl)
  await signInThroughForm(page, who.email, PASSWORD)
  await expectSignedIn(page)
  await expect.poll(() => new URL(page.url()).pathname).not.toBe('/')
  const slug = new URL(page.url()).pathname.split('/')[1]
  await page.goto(`${app.appUrl}/${slug}/account`)
  await expect(page.locator('#fullName')).toBeVisible()
  return page
}

async function storedProfile(who: Person) {
  const { data } = await who.client
    .from('kb_profiles')
    .select('full_name, username, avatar_url, language')
    .eq('id', who.id)
    .single()
  return data as {
    full_name: string
    username: string | null
    avatar_url: string | null
    language: string | null
  }
}

test('a person edits name and username, refused by the rule or when taken, and a cropped avatar', async ({
  browser,
}) => {
  const [me, other] = await Promise.all([
    person('acc-me', PASSWORD, { full_name: 'Ann Account' }),
    person('acc-other', PASSWORD, { username: `Held_${Date.now().toString(36)}` }),
  ])
  const taken = (await storedProfile(other)).username!
  const page = await accountPage(browser, me)
  await expect(page.getByRole('heading', { name: 'Account Settings' })).toBeVisible()
  await expect(page.locator('#fullName')).toHaveValue('Ann Account')
  await expect(page.locator('#email')).toBeDisabled()
  const username = page.locator('#username')
  const error = page.getByTestId('username-error')
  const save = page.getByRole('button', { name: 'Save Changes' })

  for (const [typed, told] of [
    ['ab', 'Username must be at least 3 characters'],
    ['ann b', 'Username cannot contain spaces'],
    ['ann-b', 'Only letters, numbers, and underscores allowed'],
  ]) {
    await username.fill(typed!)
    await expect(error).toHaveText(told!)
    await save.click()
    await expect(page.locator('[data-sonner-toast]', { hasText: told! })).toBeVisible()
  }
  // Another person's name in other letters is theirs all the same.
  await username.fill(taken.toLowerCase())
  await expect(error).toHaveCount(0)
  await save.click()
  await expect(error).toHaveText('This username is already taken')
  expect((await storedProfile(me)).username).toBeNull()

  const mine = `ann_${Date.now().toString(36)}`
  await page.locator('#fullName').fill('Ann Renamed')
  await username.fill(mine)
  await save.click()
  await expect(page.getByText('Account settings saved successfully')).toBeVisible()
  expect(await storedProfile(me)).toMatchObject({ full_name: 'Ann Renamed', username: mine })
  await page.reload()
  await expect(page.locator('#fullName')).toHaveValue('Ann Renamed')
  await expect(username).toHaveValue(mine)

  await page.getByRole('button', { name: 'Edit' }).last().click()
  const dialog = page.getByRole('dialog')
  await expect(dialog.getByRole('heading', { name: 'Upload Avatar' })).toBeVisible()
  await dialog.locator('input[type=file]').setInputFiles(await quadrantPicture(page))
  await expect(dialog.getByRole('img', { name: 'Avatar preview' })).toBeVisible()
  await frameAtZoomTwo(page)
  await dialog.getByRole('button', { name: 'Save' }).click()
  await expect(page.getByText('Avatar uploaded successfully')).toBeVisible()
  const avatar = (await storedProfile(me)).avatar_url!
  expect(avatar).toContain(`/storage/v1/object/public/avatars/${me.id}/avatar-`)
  const picture = await pictureColours(page, avatar, FRAMED_POINTS)
  expect({ width: picture.width, height: picture.height }).toEqual({ width: 500, height: 500 })
  picture.colours.forEach((colour, i) =>
    expect(near(colour, FRAMED_COLOURS[i]!), `point ${i}: ${colour}`).toBe(true),
  )
  await expect(page.locator('main').getByRole('img', { name: 'Ann Renamed' })).toHaveAttribute('src', avatar)
  await page.screenshot({ path: screenshotPath('account-light'), fullPage: true })
})

test('colour theme, mode and language apply at once and are kept after a reload', async ({ browser }) => {
  const me = await person('acc-prefs', PASSWORD, { full_name: 'Pia Prefs' })
  const page = await accountPage(browser, me)
  const html = page.locator('html')

  await page.getByRole('button', { name: 'Brown' }).click()
  await expect(html).toHaveAttribute('data-color-theme', 'brown')
  await page.locator('#theme').click()
  await page.getByRole('option', { name: 'Dark' }).click()
  await expect(html).toHaveClass(/\bdark\b/)
  await page.screenshot({ path: screenshotPath('account-dark'), fullPage: true })

  await page.locator('#language').click()
  await page.getByRole('option', { name: 'العربية (Arabic)' }).click()
  await expect(page.getByRole('heading', { name: 'إعدادات الحساب' })).toBeVisible()
  await expect(html).toHaveAttribute('dir', 'rtl')
  await expect.poll(async () => (await storedProfile(me)).language).toBe('ar')

  await page.reload()
  await expect(page.getByRole('heading', { name: 'إعدادات الحساب' })).toBeVisible()
  await expect(html).toHaveAttribute('dir', 'rtl')
  await expect(html).toHaveAttribute('data-color-theme', 'brown')
  await expect(html).toHaveClass(/\bdark\b/)
  await expect(page.getByRole('button', { name: 'بني' })).toHaveAttribute('aria-pressed', 'true')
  await page.screenshot({ path: screenshotPath('account-ar'), fullPage: true })
})
