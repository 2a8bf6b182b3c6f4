import { expect as baseExpect, test } from '@playwright/test'
import { expectSignedIn, FRAME_APPS, signInThroughForm, type Mail } from '../../fixtures/frame'
import { screenshotPath } from '../../fixtures/output'
import { person } from '../../fixtures/people'

const app = FRAME_APPS.instant
const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 120_000 })
const PASSWORD = 'support-pass-1'
const SUPPORT_ADDRESS = 'support@tarmelo.local'

async function supportMail(subject: string): Promise<Mail & { body: string }> {
  const response = await fetch(
    `${app.backendUrl}/__local/mail/messages?to=${encodeURIComponent(SUPPORT_ADDRESS)}`,
  )
  const messages = (await response.json()) as (Mail & { body: string })[]
  return messages.find((message) => message.subject === `[Support] ${subject}`)!
}

test('a person searches the help and writes to support, and the message reaches the support address', async ({
  page,
}) => {
  const me = await person('help', PASSWORD, { full_name: 'Hana Help' })
  await page.emulateMedia({ colorScheme: 'light' })
  await page.goto(app.appUrl)
  await signInThroughForm(page, me.email, PASSWORD)
  await expectSignedIn(page)
  await page.getByRole('link', { name: 'Support' }).click()
  await expect(page.getByRole('heading', { name: 'Help & Support' })).toBeVisible({ timeout: 30_000 })
  await expect(page.getByText('12 articles')).toBeVisible()

  const questions = page.locator('[data-slot="accordion-trigger"]')
  await expect(questions).toHaveCount(4)
  const search = page.getByPlaceholder('Search for help...')
  await search.fill('TIMER')
  await expect(questions).toHaveCount(1)
  await expect(questions).toHaveText('How does time tracking work?')
  await questions.click()
  await expect(page.getByText('clicking the timer button')).toBeVisible()
  await search.fill('zzz')
  await expect(page.getByText('No results found for your search')).toBeVisible()
  await search.fill('')

  const subject = `Cannot export ${Math.random().toString(36).slice(2, 8)}`
  await page.getByLabel('Subject').fill(subject)
  await page.getByLabel('Message').fill('The export button does nothing.\nSecond line.')
  await page.getByRole('button', { name: 'Send Message' }).click()
  await expect(page.getByText("Message sent! We'll get back to you soon.")).toBeVisible()
  await expect(page.getByLabel('Subject')).toHaveValue('')
  await expect.poll(() => supportMail(subject)).toBeTruthy()
  const mail = await supportMail(subject)
  expect(mail.body).toContain(`From: ${me.email}`)
  expect(mail.body).toContain('The export button does nothing.\nSecond line.')
  await page.screenshot({ path: screenshotPath('support-light'), fullPage: true })

  await page.evaluate(() =>
    localStorage.setItem(
      'direction-storage',
      JSON.stringify({ state: { language: 'ar', direction: 'rtl' }, version: 0 }),
    ),
  )
  await page.reload()
  await expect(page.getByRole('heading', { name: 'المساعدة والدعم' })).toBeVisible({ timeout: 30_000 })
  await page.getByPlaceholder('ابحث عن مساعدة...').fill('المؤقت')
  await expect(questions).toHaveCount(1)
  await page.screenshot({ path: screenshotPath('support-arabic'), fullPage: true })
})
