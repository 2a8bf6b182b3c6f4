// The super administrator's users page and the account page in Chromium against a local backend
// with 10,000 users. Prints: the time from "Next" to the next page's rows drawn, for 20 page changes
// (p50 and p95, each page read for the first time); for a name typed one key every 100 ms, the list
// and count requests sent after the last key and how long after it they left; the in-app move from
// the user menu's "Account" to the form filled with the profile, median of 7 rounds.
// Run: npm run -w e2e bench:admin-pages (prints figures, asserts nothing). BENCH_APP_PORT moves the
// app's port (default 4394).
import type { Page } from '@playwright/test'
import { percentile, personContext, signIn, startBenchApp, type BenchBackend, runBench } from './bench-app.ts'

const APP_PORT = Number(process.env.BENCH_APP_PORT ?? 4394)
const PASSWORD = 'bench-password-1'
const USERS = 10_000
const PAGE_CHANGES = 20
const ROUNDS = 7
const SEARCH = 'Person 123'
const KEY_DELAY_MS = 100

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? NaN

async function platform(backend: BenchBackend) {
  const admin = await backend.createUser({
    email: 'root@example.test',
    password: PASSWORD,
    data: { full_name: 'Root Admin', username: 'root_admin' },
  })
  await backend.sql('update kb_profiles set is_super_admin = true where id = $1', [admin.user.id])
  await backend.sql(
    `insert into auth.users (email, email_confirmed_at, raw_user_meta_data)
     select 'person-' || i || '@example.test', now(), jsonb_build_object('full_name', 'Person ' || i)
     from generate_series(1, $1::int) i`,
    [USERS - 1],
  )
  await backend.sql('analyze')
  const [personal] = await backend.sql<{ slug: string }>(
    'select slug from kb_workspaces where created_by = $1 and is_personal',
    [admin.user.id],
  )
  return { email: 'root@example.test', slug: personal!.slug }
}

/** Clicks "Next" and counts the time until the table holds rows other than the ones before. */
const nextUntilDrawn = () =>
  new Promise<number>((resolve, reject) => {
    const first = () => document.querySelector('tbody tr[data-user-id]')?.getAttribute('data-user-id')
    const before = first()
    const next = [...document.querySelectorAll<HTMLButtonElement>('button')].find(
      (button) => button.textContent?.trim() === 'Next',
    )
    if (!next || !before) return reject(new Error('no Next button or no rows'))
    const start = performance.now()
    next.click()
    const check = () => {
      const now = first()
      if (now && now !== before && document.querySelectorAll('tbody tr[data-user-id]').length === 50)
        return resolve(performance.now() - start)
      if (performance.now() - start > 30_000) return reject(new Error('the page was not drawn in 30 s'))
      requestAnimationFrame(check)
    }
    requestAnimationFrame(check)
  })

/** Clicks the menu's "Account" and counts the time until the form holds the profile's name. */
const accountUntilFilled = (fullName: string) =>
  new Promise<number>((resolve, reject) => {
    const item = [...document.querySelectorAll<HTMLElement>('[role="menuitem"]')].find(
      (element) => element.textContent?.trim() === 'Account',
    )
    if (!item) return reject(new Error('no Account item'))
    const start = performance.now()
    item.click()
    const check = () => {
      if (document.querySelector<HTMLInputElement>('#fullName')?.value === fullName)
        return resolve(performance.now() - start)
      if (performance.now() - start > 30_000) return reject(new Error('the form was not filled in 30 s'))
      requestAnimationFrame(check)
    }
    requestAnimationFrame(check)
  })

async function pageChanges(page: Page, appUrl: string) {
  await page.goto(`${appUrl}/admin/users`)
  await page.locator('tbody tr[data-user-id]').first().waitFor({ timeout: 60_000 })
  const times: number[] = []
  for (let i = 0; i < PAGE_CHANGES; i++) times.push(await page.evaluate(nextUntilDrawn))
  return times.sort((a, b) => a - b)
}

async function typedSearch(page: Page, appUrl: string) {
  await page.goto(`${appUrl}/admin/users`)
  await page.locator('tbody tr[data-user-id]').first().waitFor({ timeout: 60_000 })
  await page.waitForLoadState('networkidle')
  const sent: { name: string; at: number }[] = []
  const record = (request: { url(): string }) => {
    const { pathname } = new URL(request.url())
    if (pathname.endsWith('/rpc/get_all_users_admin') || pathname.endsWith('/rpc/get_users_count_admin'))
      sent.push({ name: pathname.split('/').pop()!, at: Date.now() })
  }
  page.on('request', record)
  const box = page.getByRole('searchbox')
  const countBefore = await page.locator('[data-slot="users-count"]').textContent()
  await box.click()
  await box.pressSequentially(SEARCH, { delay: KEY_DELAY_MS })
  const lastKey = Date.now()
  await page.waitForFunction(
    (before) => document.querySelector('[data-slot="users-count"]')?.textContent !== before,
    countBefore,
  )
  await page.locator('tbody tr[data-user-id]').filter({ hasText: SEARCH }).first().waitFor()
  // Time for a late or repeated request to show.
  await page.waitForTimeout(1_000)
  page.off('request', record)
  const after = sent.filter((request) => request.at >= lastKey)
  return {
    whileTyping: sent.length - after.length,
    list: after.filter((request) => request.name === 'get_all_users_admin').length,
    count: after.filter((request) => request.name === 'get_users_count_admin').length,
    delay: after.length ? Math.min(...after.map((request) => request.at)) - lastKey : NaN,
  }
}

async function accountFills(page: Page, appUrl: string, slug: string) {
  const times: number[] = []
  for (let round = 0; round < ROUNDS; round++) {
    await page.goto(`${appUrl}/${slug}`)
    await page.locator('[data-slot="user-menu"]').click({ timeout: 60_000 })
    await page.getByRole('menuitem', { name: 'Account' }).waitFor()
    await page.waitForLoadState('networkidle')
    times.push(await page.evaluate(accountUntilFilled, 'Root Admin'))
  }
  return times
}

async function main(): Promise<void> {
  const app = await startBenchApp('admin-pages', APP_PORT)
  try {
    const root = await platform(app.backend)
    const page = await (await personContext(app.browser)).newPage()
    await signIn(page, app.url, root.email, PASSWORD)
    const pages = await pageChanges(page, app.url)
    const search = await typedSearch(page, app.url)
    const account = await accountFills(page, app.url, root.slug)
    console.log(`${USERS} users; ${PAGE_CHANGES} page changes, ${ROUNDS} account rounds`)
    console.log(
      `${'users page: "Next" → next 50 rows drawn'.padEnd(44)} p50 ${percentile(pages, 50).toFixed(0)} ms, p95 ${percentile(pages, 95).toFixed(0)} ms (aim <250 ms)`,
    )
    console.log(
      `${`search "${SEARCH}" typed a key per ${KEY_DELAY_MS} ms`.padEnd(44)} ${search.whileTyping} requests while typing, then ${search.list} list + ${search.count} count (aim 1 + 1), the first ${search.delay.toFixed(0)} ms after the last key (aim 300 ms)`,
    )
    console.log(
      `${'user menu "Account" → form filled'.padEnd(44)} median ${median(account).toFixed(0)} ms (aim <200 ms)  [${account.map((v) => v.toFixed(0)).join(', ')}]`,
    )
  } finally {
    await app.stop()
  }
}

runBench(main)
