// The members area of a large team in Chromium against a local backend: 1,000 members, 50 pending
// join requests and 100 pending e-mail invitations. Times, median of 7 rounds (each after a fresh
// page load, so nothing is cached): the in-app move from the workspace's home to the members page
// until the window is filled (the counts, and each list's rows down to the window's bottom), with
// the reads of each table it made, in turns with a team of three as the baseline. Then the logo
// dialog of the settings page over a 4000x3000 picture of about 5 MB, and over a 400x300 one as
// the baseline: the frame times while the picture is dragged under the frame (p50 and p95 of the
// frames that handle a move, the browser's frame cap off so a frame's interval is the work it
// took; see drag-frames.ts), beside the floor of an empty page and of a dialog's backdrop alone
// dragged the same way, and the time from "Save" to the stored logo shown.
// Run: npm run -w e2e bench:members-page (prints figures, asserts nothing). BENCH_APP_PORT moves
// the app's port (default 4393). MEMBERS_BENCH_TRACE=1 traces one more drag over the large picture
// and prints where its frames' time went, at p50 and p95. MEMBERS_BENCH_BASELINE=<git ref> measures
// the web app of that commit instead, to set beside a run of this tree's.
import { chromium, type Page } from '@playwright/test'
import { webRoot } from '../fixtures/global-setup.ts'
import {
  baselineWebRoot,
  percentile,
  personContext,
  signIn,
  startBenchApp,
  type BenchBackend,
  runBench,
} from './bench-app.ts'
import {
  floorFrames,
  frameTimes,
  startDragFrames,
  stopDragFrames,
  traceDrag,
  type Frame,
} from './drag-frames.ts'

const APP_PORT = Number(process.env.BENCH_APP_PORT ?? 4393)
const BASELINE = process.env.MEMBERS_BENCH_BASELINE
const PASSWORD = 'bench-password-1'
const MEMBERS = 1_000
const REQUESTS = 50
const EMAIL_INVITES = 100
const ROUNDS = 7
const DRAG_STEPS = 120
const PICTURE = { width: 4000, height: 3000 }
const SMALL_PICTURE = { width: 400, height: 300 }
const PICTURE_MAX_BYTES = 5 * 1024 * 1024
const TRACE = process.env.MEMBERS_BENCH_TRACE === '1'

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? NaN

async function bigTeam(backend: BenchBackend) {
  const owner = await backend.createUser({
    email: 'members-owner@example.test',
    password: PASSWORD,
    data: { full_name: 'Owner Person' },
  })
  await backend.sql(
    `insert into auth.users (email, email_confirmed_at, raw_user_meta_data)
     select 'member-' || i || '@example.test', now(),
       jsonb_build_object('full_name', 'Member ' || i, 'username', 'member_' || i)
     from generate_series(1, $1::int) i`,
    [MEMBERS - 1 + REQUESTS],
  )
  const [ws] = await backend.sql<{ id: string }>(
    `insert into kb_workspaces (name, slug, is_personal, created_by)
     values ('Big team', 'big-team', false, $1) returning id`,
    [owner.user.id],
  )
  await backend.sql(
    `insert into kb_workspace_members (workspace_id, user_id, role)
     select $1, u.id, case when i % 20 = 0 then 'admin' else 'member' end
     from generate_series(1, $2::int) i join auth.users u on u.email = 'member-' || i || '@example.test'
     on conflict do nothing`,
    [ws!.id, MEMBERS - 1],
  )
  // The requesters came through one link that needs approval; the invitations went to strangers.
  await backend.sql(
    `with link as (
       insert into kb_workspace_invites (workspace_id, invite_code, role, requires_approval, created_by)
       values ($1, md5('big-team-link'), 'member', true, $2) returning id
     )
     insert into kb_workspace_join_requests (workspace_id, user_id, invite_id, requested_at)
     select $1, u.id, link.id, now() - make_interval(mins => i)
     from link, generate_series($3::int, $4::int) i
     join auth.users u on u.email = 'member-' || i || '@example.test'`,
    [ws!.id, owner.user.id, MEMBERS, MEMBERS - 1 + REQUESTS],
  )
  await backend.sql(
    `insert into kb_workspace_email_invites (workspace_id, email, role, invite_token, invited_by, expires_at, created_at)
     select $1, 'guest-' || i || '@example.test', 'member', md5('a' || i) || md5('b' || i), $2,
       now() + interval '7 days', now() - make_interval(mins => i)
     from generate_series(1, $3::int) i`,
    [ws!.id, owner.user.id, EMAIL_INVITES],
  )
  // The baseline: the same owner's team of three, nothing pending.
  const [small] = await backend.sql<{ id: string }>(
    `insert into kb_workspaces (name, slug, is_personal, created_by)
     values ('Small team', 'small-team', false, $1) returning id`,
    [owner.user.id],
  )
  await backend.sql(
    `insert into kb_workspace_members (workspace_id, user_id, role)
     select $1, id, 'member' from auth.users where email in ('member-1@example.test', 'member-2@example.test')`,
    [small!.id],
  )
  await backend.sql('analyze')
  return { email: 'members-owner@example.test', slug: 'big-team', baselineSlug: 'small-team' }
}

/**
 * Clicks the link and counts the time until the window is filled: the count of all members, of the
 * requests and of the invitations shown, and each list's rows drawn down to the window's bottom (or
 * every row, or none for a list that starts below the window).
 */
const clickUntilFilled = ({
  href,
  counts,
}: {
  href: string
  counts: { members: number; requests: number; invites: number }
}) =>
  new Promise<number>((resolve, reject) => {
    const link = document.querySelector<HTMLElement>(`a[href="${href}"]`)
    if (!link) return reject(new Error(`no link to ${href}`))
    const start = performance.now()
    link.click()
    const shows = (slot: string, text: string) =>
      !!document
        .querySelector(`[data-slot="${slot}"]`)
        ?.textContent?.replace(/(\d)[,\s](\d)/g, '$1$2')
        .includes(text)
    const listFilled = (section: string, slot: string, count: number) => {
      if (count === 0) return true
      const rows = document.querySelectorAll(`[data-slot="${section}"] [data-slot="${slot}"]`)
      if (rows.length === count) return true
      const top = document.querySelector(`[data-slot="${section}"]`)?.getBoundingClientRect().top
      if (top !== undefined && top >= window.innerHeight) return true
      const last = rows[rows.length - 1]
      return !!last && last.getBoundingClientRect().bottom >= window.innerHeight
    }
    const filled = () =>
      shows('members-page', `${counts.members} members`) &&
      (counts.requests === 0 || shows('join-requests', `${counts.requests} pending`)) &&
      (counts.invites === 0 || shows('pending-email-invites', `${counts.invites} pending`)) &&
      listFilled('members-page', 'member-row', counts.members) &&
      listFilled('join-requests', 'join-request', counts.requests) &&
      listFilled('pending-email-invites', 'email-invite', counts.invites)
    const check = () => {
      if (filled()) return resolve(performance.now() - start)
      if (performance.now() - start > 30_000) return reject(new Error('the page was not filled in 30 s'))
      requestAnimationFrame(check)
    }
    requestAnimationFrame(check)
  })

/** The REST reads of each table (and procedure calls) a page makes, counted while `during` runs. */
async function countReads(page: Page, during: () => Promise<void>): Promise<Map<string, number>> {
  const reads = new Map<string, number>()
  const count = (request: { url(): string; method(): string }) => {
    const { pathname } = new URL(request.url())
    if (!pathname.startsWith('/rest/v1/')) return
    const what = `${request.method()} ${pathname.slice('/rest/v1/'.length)}`
    reads.set(what, (reads.get(what) ?? 0) + 1)
  }
  page.on('request', count)
  try {
    await during()
  } finally {
    page.off('request', count)
  }
  return reads
}

/** A JPEG of soft noise, encoded at the highest quality that stays within the upload limit. */
async function noisePicture(page: Page, size: { width: number; height: number }) {
  const base64 = await page.evaluate(
    async ({ width, height, limit }) => {
      const canvas = document.createElement('canvas')
      canvas.width = width
      canvas.height = height
      const context = canvas.getContext('2d')!
      // Noise drawn small and scaled up: detail a JPEG cannot squeeze to nothing, unlike flat colour.
      const small = document.createElement('canvas')
      small.width = width / 4
      small.height = height / 4
      const smallContext = small.getContext('2d')!
      const noise = smallContext.createImageData(small.width, small.height)
      for (let i = 0; i < noise.data.length; i++)
        noise.data[i] = i % 4 === 3 ? 255 : (Math.random() * 256) | 0
      smallContext.putImageData(noise, 0, 0)
      context.drawImage(small, 0, 0, width, height)
      const encode = (quality: number) =>
        new Promise<Blob>((done) => canvas.toBlob((blob) => done(blob!), 'image/jpeg', quality))
      let best = await encode(0.5)
      for (let low = 0.5, high = 1, i = 0; i < 7; i++) {
        const quality = (low + high) / 2
        const blob = await encode(quality)
        if (blob.size <= limit) {
          best = blob
          low = quality
        } else high = quality
      }
      const bytes = new Uint8Array(await best.arrayBuffer())
      let text = ''
      for (let i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode(...bytes.subarray(i, i + 0x8000))
      return btoa(text)
    },
    { ...size, limit: PICTURE_MAX_BYTES },
  )
  return { name: 'large.jpg', mimeType: 'image/jpeg', buffer: Buffer.from(base64, 'base64') }
}

/** Clicks "Save" in the logo dialog and counts the time until the dialog closed on a stored logo. */
const saveUntilStored = () =>
  new Promise<number>((resolve, reject) => {
    const dialog = document.querySelector('[role="dialog"]')
    const save = [...(dialog?.querySelectorAll<HTMLButtonElement>('button') ?? [])].find(
      (button) => button.textContent?.trim() === 'Save',
    )
    if (!save) return reject(new Error('no Save button'))
    const start = performance.now()
    save.click()
    const check = () => {
      if (
        document.querySelector('[data-testid="workspace-logo"] img') &&
        !document.querySelector('[role="dialog"]')
      )
        return resolve(performance.now() - start)
      if (performance.now() - start > 30_000) return reject(new Error('the logo was not stored in 30 s'))
      requestAnimationFrame(check)
    }
    requestAnimationFrame(check)
  })

const ROUNDS_OF_CROPPER = 3

/** Back and forth across the frame, as one looks for the part to keep, the button held. */
async function dragBackAndForth(page: Page, box: { x: number; y: number; width: number; height: number }) {
  const centre = { x: box.x + box.width / 2, y: box.y + box.height / 2 }
  for (const [dx, dy] of [
    [box.width / 3, box.height / 4],
    [-box.width / 3, -box.height / 4],
    [0, 0],
  ] as const)
    await page.mouse.move(centre.x + dx, centre.y + dy, { steps: DRAG_STEPS / 3 })
}

async function cropperFigures(
  page: Page,
  appUrl: string,
  slug: string,
  size: { width: number; height: number },
  trace = false,
) {
  const drags: Frame[][] = []
  const saves: number[] = []
  let pictureBytes = 0
  let area = { x: 0, y: 0, width: 0, height: 0 }
  let traced: string[] = []
  for (let round = 0; round < ROUNDS_OF_CROPPER + (trace ? 1 : 0); round++) {
    await page.goto(`${appUrl}/${slug}/settings/general`)
    await page.getByRole('button', { name: /^(Upload|Change) logo$/ }).click({ timeout: 60_000 })
    const picture = await noisePicture(page, size)
    pictureBytes = picture.buffer.length
    await page.getByRole('dialog').locator('input[type=file]').setInputFiles(picture)
    const image = page.locator('[data-slot="cropper-image"]')
    await image.waitFor()
    await page.waitForFunction(() => {
      const shown = document.querySelector<HTMLImageElement>('[data-slot="cropper-image"]')
      return !!shown?.complete && shown.naturalWidth > 0
    })
    await page.getByRole('slider').focus()
    for (let i = 0; i < 10; i++) await page.keyboard.press('ArrowRight')
    const box = (await page.locator('[data-slot="cropper-area"]').boundingBox())!
    area = box
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2)
    await page.mouse.down()
    const drag = async () => {
      await startDragFrames(page)
      await dragBackAndForth(page, box)
      return stopDragFrames(page)
    }
    // The traced drag is one more, after the timed ones: the tracer slows every frame.
    if (round === ROUNDS_OF_CROPPER) traced = await traceDrag(page, drag)
    else drags.push(await drag())
    await page.mouse.up()
    if (round < ROUNDS_OF_CROPPER) saves.push(await page.evaluate(saveUntilStored))
  }
  return { drags, saves, pictureBytes, area, traced }
}

async function main(): Promise<void> {
  const root = BASELINE ? baselineWebRoot(BASELINE, 'members-page-bench') : webRoot
  if (BASELINE) console.log(`the web app of ${BASELINE}`)
  const app = await startBenchApp('members-page', APP_PORT, root)
  // Without the frame-rate cap a frame's interval is the work it took, not the display's refresh.
  const uncapped = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-frame-rate-limit', '--disable-gpu-vsync'],
  })
  try {
    const team = await bigTeam(app.backend)
    const page = await (await personContext(app.browser)).newPage()
    await signIn(page, app.url, team.email, PASSWORD)
    const times: number[] = []
    const baseline: number[] = []
    let reads = new Map<string, number>()
    let drawn = 0
    const openMembers = async (
      slug: string,
      counts: { members: number; requests: number; invites: number },
    ) => {
      await page.goto(`${app.url}/${slug}`)
      await page.locator(`a[href="/${slug}/members/list"]`).waitFor({ timeout: 60_000 })
      // Until the home page has made its own reads, so only the members page's are counted.
      await page.waitForLoadState('networkidle')
      let time = NaN
      const counted = await countReads(page, async () => {
        time = await page.evaluate(clickUntilFilled, { href: `/${slug}/members/list`, counts })
      })
      const drawn = await page.locator('[data-slot="member-row"]').count()
      return { time, counted, drawn }
    }
    // In turns with the baseline, so both meet the same load on the machine.
    for (let round = 0; round < ROUNDS; round++) {
      const big = await openMembers(team.slug, {
        members: MEMBERS,
        requests: REQUESTS,
        invites: EMAIL_INVITES,
      })
      times.push(big.time)
      reads = big.counted
      drawn = big.drawn
      baseline.push((await openMembers(team.baselineSlug, { members: 3, requests: 0, invites: 0 })).time)
    }

    console.log(
      `team of ${MEMBERS} members, ${REQUESTS} pending requests, ${EMAIL_INVITES} pending invitations; ${ROUNDS} rounds`,
    )
    const line = (name: string, values: number[], aim: string) =>
      console.log(
        `${name.padEnd(44)} median ${median(values).toFixed(0)} ms${aim}  [${values.map((v) => v.toFixed(0)).join(', ')}]`,
      )
    line('home → members page, window filled', times, ' (aim <300 ms)')
    line('baseline: the same with a team of three', baseline, '')
    console.log(`member rows drawn once the window was filled: ${drawn} of ${MEMBERS}`)
    console.log('reads while opening the members page (last round; aim: one each, none per row):')
    for (const [what, n] of [...reads].sort()) console.log(`  ${String(n).padStart(4)}  ${what}`)

    const cropPage = await (await personContext(uncapped, await page.context().storageState())).newPage()
    const crop = await cropperFigures(cropPage, app.url, team.slug, PICTURE, TRACE)
    const small = await cropperFigures(cropPage, app.url, team.slug, SMALL_PICTURE)
    const frames = frameTimes(crop.drags.flat())
    const smallFrames = frameTimes(small.drags.flat())
    const { area } = crop
    const floors = await floorFrames(
      uncapped,
      { width: 1280, height: 800 },
      { x: area.x + area.width / 2, y: area.y + area.height / 2 },
      (floorPage) => dragBackAndForth(floorPage, area),
    )
    const frameLine = (name: string, values: number[], aim: string) =>
      console.log(
        `${name.padEnd(44)} p50 ${percentile(values, 50).toFixed(1)} ms, p95 ${percentile(values, 95).toFixed(1)} ms${aim}, max ${(values.at(-1) ?? NaN).toFixed(1)} ms, ${values.length} frames`,
      )
    console.log(
      `cropper over a ${PICTURE.width}x${PICTURE.height} picture of ${(crop.pictureBytes / 1e6).toFixed(2)} MB, ${crop.drags.length} drags and saves, then the baseline of ${SMALL_PICTURE.width}x${SMALL_PICTURE.height} (${(small.pictureBytes / 1e3).toFixed(0)} kB):`,
    )
    frameLine('drag frame time', frames, ' (aim p95 <16 ms)')
    frameLine('baseline: drag frame time, small picture', smallFrames, '')
    for (const [name, floor] of Object.entries(floors))
      frameLine(`floor: ${name}, dragged the same way`, frameTimes(floor), '')
    for (const line of crop.traced) console.log(`  traced drag, ${line}`)
    line('"Save" → logo cropped, stored, shown', crop.saves, ' (aim <1000 ms)')
    line('baseline: the same, small picture', small.saves, '')
  } finally {
    await uncapped.close()
    await app.stop()
  }
}

runBench(main)
