import { expect as baseExpect, test, type Locator, type Page } from '@playwright/test'
import {
  board,
  boardUrl,
  columnOf,
  openBoard,
  person,
  shownBoard,
  signedInPage,
  storedBoard,
  type BoardSetup,
} from '../../fixtures/board'
import { serviceClientOf } from '../../fixtures/frame'
import { screenshotPath } from '../../fixtures/output'

const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 180_000 })

const card = (page: Page, title: string) => page.locator('[data-slot="kanban-item"]', { hasText: title })

const said = (page: Page) => page.locator('[id^="DndLiveRegion"]')

/**
 * The pointer comes over an element and settles on it in a few small moves, as a hand does: each
 * tooltip that opens around it as it comes draws it again, and only the next move enters that.
 */
async function pointAt(target: Locator) {
  const box = await target.boundingBox()
  if (!box) throw new Error('nothing to point at')
  await target.hover()
  await target.page().mouse.move(box.x + box.width / 2 - 3, box.y + box.height / 2 - 3, { steps: 4 })
}

/**
 * A mouse drag as a person makes it: press, move past the 8 px start, travel to the target in small
 * steps, and let go only once the board shows the dragged card or column where it should land (a
 * person watches the board, not the clock). A card that has crossed into another column waits at
 * its end until the pointer passes over a card again, so the hand moves off the target and back.
 * Without `lands` the drag is one that must not start.
 */
async function drag(
  page: Page,
  from: Locator,
  to: Locator,
  {
    offsetY = 0,
    lands,
  }: { offsetY?: number; lands?: { shown: () => Promise<unknown>; wanted: unknown; sway?: number } } = {},
) {
  const a = await from.boundingBox()
  if (!a) throw new Error('nothing to drag')
  await page.mouse.move(a.x + a.width / 2, a.y + a.height / 2)
  await page.mouse.down()
  await page.mouse.move(a.x + a.width / 2 + 12, a.y + a.height / 2 + 12, { steps: 4 })
  if (lands) await expect(page.locator('[data-dragging]').first()).toBeAttached()
  const b = await to.boundingBox()
  if (!b) throw new Error('nowhere to drop')
  const x = b.x + b.width / 2
  const y = b.y + b.height / 2 + offsetY
  await page.mouse.move(x, y, { steps: 20 })
  if (lands) {
    const sway = lands.sway ?? b.height
    await expect
      .poll(async () => {
        const now = await lands.shown()
        if (JSON.stringify(now) === JSON.stringify(lands.wanted)) return now
        await page.mouse.move(x, y + sway, { steps: 4 })
        await page.mouse.move(x, y, { steps: 4 })
        return lands.shown()
      })
      .toEqual(lands.wanted)
  }
  await page.mouse.up()
}

/**
 * An arrow key during a keyboard drag, pressed again while the card has not moved: the sensor takes
 * keys only once it has settled after the pick-up, as a person sees when the first press does nothing.
 * A press beyond the target finds nothing further in that direction here, so the card stays.
 */
/** A card held over another column while a picture is taken in each colour scheme; Escape puts it back. */
async function screenshotsOfADrag(page: Page, from: Locator, to: Locator, name: string) {
  const a = (await from.boundingBox())!
  const b = (await to.boundingBox())!
  await page.mouse.move(a.x + a.width / 2, a.y + a.height / 2)
  await page.mouse.down()
  await page.mouse.move(a.x + a.width / 2 + 12, a.y + a.height / 2 + 12, { steps: 4 })
  await expect(page.locator('[data-slot="kanban-item"][data-dragging]')).toBeAttached()
  await page.mouse.move(b.x + b.width / 2, b.y + b.height / 2, { steps: 10 })
  await page.screenshot({ path: screenshotPath(`${name}-light`) })
  await page.emulateMedia({ colorScheme: 'dark' })
  await page.screenshot({ path: screenshotPath(`${name}-dark`) })
  await page.emulateMedia({ colorScheme: 'light' })
  await page.keyboard.press('Escape')
  await page.mouse.up()
}

async function pressUntilMoved(page: Page, key: string, shown: () => Promise<unknown>, wanted: unknown) {
  await expect
    .poll(async () => {
      const now = await shown()
      if (JSON.stringify(now) === JSON.stringify(wanted)) return now
      await page.keyboard.press(key)
      return shown()
    })
    .toEqual(wanted)
}

async function expectBoth(page: Page, setup: BoardSetup, wanted: Record<string, string[]>) {
  await expect.poll(() => storedBoard(setup)).toEqual(wanted)
  await expect.poll(() => shownBoard(page, Object.keys(wanted))).toEqual(wanted)
}

/**
 * What lies under the member rail: the cards and their badges, as far as the board's scroll area
 * shows them.
 */
async function underRail(page: Page): Promise<string[]> {
  return page.evaluate(() => {
    const rail = document.querySelector('[data-slot="member-filter-rail"]')!.getBoundingClientRect()
    const view = document.querySelector('[data-slot="board-scroll"]')!.getBoundingClientRect()
    const shownUnderRail = (box: DOMRect) => {
      const left = Math.max(box.left, view.left, rail.left)
      const right = Math.min(box.right, view.right, rail.right)
      const top = Math.max(box.top, view.top, rail.top)
      const bottom = Math.min(box.bottom, view.bottom, rail.bottom)
      return left < right && top < bottom
    }
    return [
      ...document.querySelectorAll('[data-slot="task-card"], [data-slot="task-card"] [data-slot="badge"]'),
    ]
      .filter((element) => shownUnderRail(element.getBoundingClientRect()))
      .map((element) => element.textContent ?? '')
  })
}

/** The rail covers nothing down to the window's narrowest, with the board scrolled to either end. */
async function expectRailClear(page: Page) {
  for (const width of [800, 1024, 1280]) {
    await page.setViewportSize({ width, height: 800 })
    for (const end of [false, true]) {
      await page.locator('[data-slot="board-scroll"]').evaluate(
        (scroll, toEnd) =>
          scroll.scrollTo({
            left: toEnd
              ? getComputedStyle(scroll).direction === 'rtl'
                ? -scroll.scrollWidth
                : scroll.scrollWidth
              : 0,
          }),
        end,
      )
      expect(await underRail(page), `${width} px, scrolled to the ${end ? 'end' : 'start'}`).toEqual([])
    }
  }
  await page.setViewportSize({ width: 1600, height: 900 })
}

test('the owner drags cards within and across columns with the mouse and the keyboard, the order stays after a reload, and Escape writes nothing', async ({
  browser,
}) => {
  const owner = await person('board-owner')
  const setup = await board(owner, [], { 'To do': ['Plan', 'Build', 'Test'], Done: ['Ship'] })
  const page = await signedInPage(browser, owner.email)
  await openBoard(page, setup, 'To do')

  const names = ['To do', 'Done']
  let wanted: Record<string, string[]> = { 'To do': ['Build', 'Test', 'Plan'], Done: ['Ship'] }
  await drag(page, card(page, 'Plan'), card(page, 'Test'), {
    offsetY: 10,
    lands: { shown: () => shownBoard(page, names), wanted },
  })
  await expectBoth(page, setup, wanted)

  wanted = { 'To do': ['Test', 'Plan'], Done: ['Build', 'Ship'] }
  await drag(page, card(page, 'Build'), card(page, 'Ship'), {
    offsetY: -10,
    lands: { shown: () => shownBoard(page, names), wanted },
  })
  await expectBoth(page, setup, wanted)

  // The keyboard: pick up, one step down, drop.
  await card(page, 'Test').focus()
  await page.keyboard.press('Space')
  await expect(said(page)).toHaveText(/position 1 of 2/)
  await pressUntilMoved(page, 'ArrowDown', () => said(page).textContent(), 'item is now at position 2 of 2')
  await page.keyboard.press('Space')
  await expect(said(page)).toHaveText('item was dropped at position 2 of 2')
  await expectBoth(page, setup, { 'To do': ['Plan', 'Test'], Done: ['Build', 'Ship'] })

  await page.reload()
  await expect
    .poll(() => shownBoard(page, ['To do', 'Done']))
    .toEqual({ 'To do': ['Plan', 'Test'], Done: ['Build', 'Ship'] })

  // Escape in the middle of a drag puts the card back and sends nothing.
  const before = await owner.client
    .from('kb_tasks')
    .select('id, updated_at')
    .in('id', Object.values(setup.tasks))
  await card(page, 'Plan').focus()
  await page.keyboard.press('Space')
  await expect(page.locator('[data-slot="kanban-item"][data-dragging]')).toBeAttached()
  await pressUntilMoved(
    page,
    'ArrowRight',
    () => shownBoard(page, ['Done']).then((b) => b.Done.includes('Plan')),
    true,
  )
  await page.keyboard.press('Escape')
  await expect(said(page)).toHaveText('Dragging was cancelled. item was dropped.')
  await expectBoth(page, setup, { 'To do': ['Plan', 'Test'], Done: ['Build', 'Ship'] })
  const after = await owner.client
    .from('kb_tasks')
    .select('id, updated_at')
    .in('id', Object.values(setup.tasks))
  expect(after.data).toEqual(before.data)

  // The keyboard into another column: pick up, step right until the card is there, drop.
  await card(page, 'Test').focus()
  await page.keyboard.press('Space')
  await expect(page.locator('[data-slot="kanban-item"][data-dragging]')).toBeAttached()
  await pressUntilMoved(
    page,
    'ArrowRight',
    () => shownBoard(page, ['Done']).then((b) => b.Done.includes('Test')),
    true,
  )
  await page.keyboard.press('Space')
  await expect(said(page)).toHaveText(/^item was dropped at position \d of 3$/)
  wanted = await shownBoard(page, names)
  expect(wanted['To do']).toEqual(['Plan'])
  await expectBoth(page, setup, wanted)
  await page.reload()
  await expect.poll(() => shownBoard(page, names)).toEqual(wanted)
})

test('a card dropped on a filtered board lands between the same cards in the whole column a colleague sees', async ({
  browser,
}) => {
  const [owner, colleague] = await Promise.all([person('board-filter-a'), person('board-filter-b')])
  const setup = await board(
    owner,
    [{ person: colleague, role: 'member' }],
    { 'To do': ['Mine one', 'Theirs', 'Mine two'], Done: ['Mine moved'] },
    { Theirs: colleague },
  )
  const page = await signedInPage(browser, owner.email)
  await openBoard(page, setup, 'To do')
  const rail = page.getByRole('toolbar', { name: 'Filter by member' })
  await rail.locator('button[aria-label]:not([aria-label="All members"])').first().waitFor()
  // The owner shows only their own cards: "Theirs" goes out of sight.
  await rail.getByRole('button', { name: owner.name, exact: true }).click()
  await expect.poll(() => shownBoard(page, ['To do'])).toEqual({ 'To do': ['Mine one', 'Mine two'] })

  await drag(page, card(page, 'Mine moved'), card(page, 'Mine two'), {
    offsetY: -12,
    lands: {
      shown: () => shownBoard(page, ['To do']),
      wanted: { 'To do': ['Mine one', 'Mine moved', 'Mine two'] },
    },
  })
  await expect
    .poll(() => shownBoard(page, ['To do']))
    .toEqual({ 'To do': ['Mine one', 'Mine moved', 'Mine two'] })
  await expect
    .poll(() => storedBoard(setup))
    .toEqual({ 'To do': ['Mine one', 'Theirs', 'Mine moved', 'Mine two'], Done: [] })
  const { data } = await colleague.client
    .from('kb_tasks')
    .select('order_index')
    .eq('column_id', setup.columns['To do']!)
  expect(new Set((data as { order_index: number }[]).map((r) => r.order_index)).size).toBe(4)

  const other = await signedInPage(browser, colleague.email)
  await openBoard(other, setup, 'To do')
  await expect
    .poll(() => shownBoard(other, ['To do']))
    .toEqual({ 'To do': ['Mine one', 'Theirs', 'Mine moved', 'Mine two'] })
})

test('columns are added, renamed, reordered and deleted, and priority keys and the card menu set priorities', async ({
  browser,
}) => {
  const owner = await person('board-columns')
  const setup = await board(owner, [], { Backlog: ['Draft'], Doing: [] })
  const page = await signedInPage(browser, owner.email)
  await openBoard(page, setup, 'Backlog')

  await page.getByRole('button', { name: 'Add Column' }).click()
  await page.getByPlaceholder('Column name...').fill('x'.repeat(51))
  await page.keyboard.press('Enter')
  await expect(page.getByText('Column name must be less than 50 characters')).toBeVisible()
  await page.getByPlaceholder('Column name...').fill('Review')
  await page.keyboard.press('Enter')
  await expect(columnOf(page, 'Review')).toBeVisible()

  await columnOf(page, 'Review').locator('[data-slot="column-name"]').dblclick()
  const edit = page.getByRole('dialog', { name: 'Edit Column' })
  await edit.getByLabel('Column Name').fill('Checked')
  await edit.getByRole('button', { name: 'Save changes' }).click()
  await expect(columnOf(page, 'Checked')).toBeVisible()

  // Move "Checked" to the front by its handle.
  await drag(
    page,
    columnOf(page, 'Checked').getByRole('button', { name: 'Drag column' }),
    columnOf(page, 'Backlog'),
    {
      lands: { shown: () => said(page).textContent(), wanted: 'column is now at position 1 of 3', sway: 20 },
    },
  )
  const order = () =>
    page
      .locator('[data-slot="kanban-board"] > [data-slot="kanban-column"]')
      .evaluateAll((c) => c.map((e) => e.getAttribute('data-column-name')))
  await expect.poll(order).toEqual(['Checked', 'Backlog', 'Doing'])
  await page.reload()
  await expect.poll(order).toEqual(['Checked', 'Backlog', 'Doing'])

  await columnOf(page, 'Doing').locator('[data-slot="column-name"]').click({ button: 'right' })
  await page.getByRole('menuitem', { name: 'Delete' }).click()
  const confirm = page.getByRole('alertdialog', { name: 'Delete Column?' })
  await expect(confirm).toContainText(
    'This will permanently delete the column "Doing" and all tasks within it. This action cannot be undone.',
  )
  await confirm.getByRole('button', { name: 'Delete' }).click()
  await expect(columnOf(page, 'Doing')).toHaveCount(0)

  await card(page, 'Draft').hover()
  await page.keyboard.press('3')
  await expect(card(page, 'Draft')).toContainText('High')
  await page.keyboard.press('3')
  await expect(card(page, 'Draft')).not.toContainText('High')
  await expect
    .poll(
      async () =>
        (await owner.client.from('kb_tasks').select('priority').eq('id', setup.tasks.Draft!).single()).data,
    )
    .toEqual({ priority: null })

  // The card's menu opens where it is asked for on the first right click, and its people say who they are.
  await card(page, 'Draft').locator('[data-slot="task-card"]').click({ button: 'right' })
  await page.getByRole('menuitem', { name: 'Priority' }).click()
  await page.getByRole('menuitem', { name: 'Urgent Priority' }).click()
  await expect(card(page, 'Draft')).toContainText('Urgent')
  await expect(page.getByRole('menu')).toHaveCount(0)
  await card(page, 'Draft').locator('[data-slot="task-card"]').click({ button: 'right' })
  await expect(page.getByRole('menuitem', { name: 'Pin' })).toBeVisible()
  await page.keyboard.press('Escape')
  await card(page, 'Draft').locator('[data-slot="card-assignee"]').hover()
  await expect(page.getByRole('tooltip')).toHaveText(`${owner.name} (Responsible)`)
})

test('the background scrolls by dragging, a card another person answers for says why it stays, and a viewer looks and pins but changes nothing', async ({
  browser,
}) => {
  const [owner, viewer] = await Promise.all([person('board-scroll'), person('board-viewer')])
  const layout = Object.fromEntries(
    Array.from({ length: 9 }, (_, i) => [`Stage ${i + 1}`, i === 0 ? ['First card', 'Their card'] : []]),
  )
  const setup = await board(owner, [{ person: viewer, role: 'viewer' }], layout, { 'Their card': viewer })
  const channel = await serviceClientOf('instant')
    .from('kb_channels')
    .insert({ name: 'task-first', flow_id: setup.flowId, task_id: setup.tasks['First card']! })
    .select('id')
    .single()
  await serviceClientOf('instant')
    .from('kb_messages')
    .insert({ channel_id: channel.data!.id, user_id: owner.id, content: 'Started' })
  const page = await signedInPage(browser, owner.email)
  await openBoard(page, setup, 'Stage 1')
  // A card someone else is responsible for says why it does not move.
  await card(page, 'Their card').locator('[data-slot="task-card"] p').hover()
  await expect(page.getByRole('tooltip')).toHaveText('Only the responsible person can drag this task')
  await page.mouse.move(0, 0)
  const scroller = page.locator('[data-slot="board-scroll"]')
  const box = (await scroller.boundingBox())!
  await page.mouse.move(box.x + box.width / 2, box.y + box.height - 8)
  await page.mouse.down()
  await page.mouse.move(box.x + box.width / 2 - 300, box.y + box.height - 8, { steps: 10 })
  await page.mouse.up()
  await expect.poll(() => scroller.evaluate((el) => Math.abs(el.scrollLeft))).toBeGreaterThan(200)

  // A viewer sees the board as everyone does, with what they cannot do left out.
  const seen = await signedInPage(browser, viewer.email)
  await openBoard(seen, setup, 'Stage 1')
  const before = await owner.client
    .from('kb_tasks')
    .select('id, column_id, order_index, priority, updated_at')
    .in('id', Object.values(setup.tasks))
  await expect(columnOf(seen, 'Stage 1')).toHaveAttribute('data-disabled', 'false')
  await expect(columnOf(seen, 'Stage 1')).toHaveCSS('opacity', '1')
  await expect(card(seen, 'First card')).toHaveAttribute('data-disabled', 'true')
  for (const name of ['Add Column', 'Add task', 'Edit column', 'Drag column'])
    await expect(seen.getByRole('button', { name })).toHaveCount(0)
  await columnOf(seen, 'Stage 1').locator('[data-slot="column-name"]').click({ button: 'right' })
  await expect(seen.getByRole('menu')).toHaveCount(0)

  await card(seen, 'First card').locator('[data-slot="task-card"] p').hover()
  await expect(seen.getByRole('tooltip')).toHaveText('Only the responsible person can drag this task')
  // Inside the card, whose own tooltip stays open beside theirs.
  await pointAt(card(seen, 'First card').locator('[data-slot="card-assignee"]'))
  await expect(seen.getByRole('tooltip').filter({ hasText: `${owner.name} (Responsible)` })).toBeVisible()
  await pointAt(card(seen, 'First card').locator('[data-slot="card-channel"]'))
  await expect(seen.getByRole('tooltip').filter({ hasText: 'Open channel' })).toBeVisible()
  await expect(card(seen, 'First card').locator('[data-slot="card-channel"]')).toHaveText('#1')
  await seen.screenshot({ path: screenshotPath('board-viewer') })

  // Neither another person's card nor their own moves, and the priority keys do nothing.
  await drag(seen, card(seen, 'First card'), columnOf(seen, 'Stage 2'))
  await drag(seen, card(seen, 'Their card'), columnOf(seen, 'Stage 2'))
  await card(seen, 'Their card').locator('[data-slot="task-card"] p').hover()
  await seen.keyboard.press('3')

  // The card's menu holds only the pin, and pinning works.
  await card(seen, 'First card').locator('[data-slot="task-card"]').click({ button: 'right' })
  await expect(seen.getByRole('menuitem')).toHaveText(['Pin'])
  await seen.getByRole('menuitem', { name: 'Pin' }).click()
  await expect(seen.getByText('Task pinned')).toBeVisible()
  const after = await owner.client
    .from('kb_tasks')
    .select('id, column_id, order_index, priority, updated_at')
    .in('id', Object.values(setup.tasks))
  expect(after.data).toEqual(before.data)
})

test('the board in light, dark and Arabic', async ({ browser }) => {
  const [owner, colleague] = await Promise.all([person('board-look-a'), person('board-look-b')])
  const setup = await board(
    owner,
    [{ person: colleague, role: 'member' }],
    {
      'To do': ['Write the launch plan', 'Review the budget'],
      Doing: ['Design the landing page'],
      Done: ['Kick-off meeting'],
    },
    { 'Kick-off meeting': colleague },
  )
  await owner.client.from('kb_tasks').update({ priority: 4 }).eq('id', setup.tasks['Review the budget']!)
  await owner.client
    .from('kb_tasks')
    .update({ priority: 2, description: 'Hero, pricing and sign-up' })
    .eq('id', setup.tasks['Design the landing page']!)
  // Two groups on one card and a discussion of three messages on another.
  const service = serviceClientOf('instant')
  const { data: flow } = await service.from('kb_flows').select('workspace_id').eq('id', setup.flowId).single()
  const groups = await service
    .from('kb_groups')
    .insert([
      { workspace_id: flow!.workspace_id, name: 'Design team', color: '#8b5cf6' },
      { workspace_id: flow!.workspace_id, name: 'Growth', color: '#10b981' },
    ])
    .select('id')
  await service
    .from('kb_task_group_assignees')
    .insert(
      groups.data!.map(({ id }) => ({ task_id: setup.tasks['Design the landing page']!, group_id: id })),
    )
  const channel = await service
    .from('kb_channels')
    .insert({ name: 'task-budget', flow_id: setup.flowId, task_id: setup.tasks['Review the budget']! })
    .select('id')
    .single()
  await service.from('kb_messages').insert(
    ['Numbers are in', 'Looks fine', 'Approved'].map((content) => ({
      channel_id: channel.data!.id,
      user_id: owner.id,
      content,
    })),
  )
  // The colleague is online, timing the landing page: their avatars say so.
  const working = () =>
    service.from('kb_user_presence').upsert({
      user_id: colleague.id,
      workspace_id: flow!.workspace_id,
      is_online: true,
      current_task_id: setup.tasks['Design the landing page']!,
      last_seen_at: new Date().toISOString(),
    })
  const page = await signedInPage(browser, owner.email)
  await working()
  await openBoard(page, setup, 'To do')
  const colleagueOnCard = card(page, 'Kick-off meeting').locator('[data-slot="card-assignee"]')
  await expect(colleagueOnCard.getByRole('img', { name: 'Online' })).toBeVisible()
  await expect(card(page, 'Write the launch plan').getByRole('img', { name: 'Online' })).toBeVisible()
  await pointAt(colleagueOnCard)
  await expect(page.getByRole('tooltip').filter({ hasText: 'Working on:' })).toContainText(
    'Design the landing page',
  )
  await expect(page.getByRole('tooltip').filter({ hasText: `${colleague.name} (Responsible)` })).toBeVisible()
  await expect(card(page, 'Review the budget')).toContainText('Urgent')
  await expect(card(page, 'Review the budget').locator('[data-slot="card-channel"]')).toHaveText('#3')
  await expect(card(page, 'Design the landing page')).toContainText('DT')
  await expect(card(page, 'Design the landing page')).toContainText('G')
  await expect(card(page, 'Write the launch plan').locator('[data-slot="card-channel"]')).toHaveCount(0)
  await page.screenshot({ path: screenshotPath('board-light') })
  await page.emulateMedia({ colorScheme: 'dark' })
  await page.screenshot({ path: screenshotPath('board-dark') })
  await page.emulateMedia({ colorScheme: 'light' })
  await screenshotsOfADrag(
    page,
    card(page, 'Write the launch plan'),
    card(page, 'Design the landing page'),
    'board-drag',
  )
  await expectRailClear(page)
  await page.setViewportSize({ width: 800, height: 800 })
  await page.screenshot({ path: screenshotPath('board-rail-800') })
  await page.setViewportSize({ width: 1600, height: 900 })

  // A card focused from the keyboard wears the kit's focus ring: a 3 px ring at half strength and
  // its border, both in the ring colour.
  const focusedCard = card(page, 'Write the launch plan')
  await focusedCard.focus()
  await page.keyboard.press('Tab')
  await page.keyboard.press('Shift+Tab')
  const focusRing = await focusedCard.evaluate((element) => {
    const probe = document.body.appendChild(document.createElement('div'))
    probe.style.borderTopColor = 'var(--ring)'
    const ringColour = getComputedStyle(probe).borderTopColor
    probe.remove()
    return {
      focused: document.activeElement === element,
      ring: getComputedStyle(element).boxShadow.includes('/ 0.5) 0px 0px 0px 3px'),
      border:
        getComputedStyle(element.querySelector('[data-slot="task-card"]')!).borderTopColor === ringColour,
    }
  })
  expect(focusRing).toEqual({ focused: true, ring: true, border: true })
  await card(page, 'Write the launch plan').screenshot({ path: screenshotPath('board-card-focus-light') })
  await page.screenshot({ path: screenshotPath('board-focus-light') })
  await page.emulateMedia({ colorScheme: 'dark' })
  await card(page, 'Write the launch plan').screenshot({ path: screenshotPath('board-card-focus-dark') })
  await page.emulateMedia({ colorScheme: 'light' })
  await page.keyboard.press('Escape')
  await page.evaluate(() =>
    localStorage.setItem(
      'direction-storage',
      JSON.stringify({ state: { language: 'ar', direction: 'rtl' }, version: 0 }),
    ),
  )
  await working()
  await page.reload()
  await expect(columnOf(page, 'To do')).toBeVisible({ timeout: 30_000 })
  await pointAt(colleagueOnCard)
  await expect(page.getByRole('tooltip').filter({ hasText: 'يعمل على' })).toBeVisible()
  await page.screenshot({ path: screenshotPath('board-arabic') })
  await page.mouse.move(0, 0)
  await screenshotsOfADrag(
    page,
    card(page, 'Write the launch plan'),
    card(page, 'Design the landing page'),
    'board-drag-arabic',
  )
  await expectRailClear(page)
  await page.setViewportSize({ width: 800, height: 800 })
  await page.screenshot({ path: screenshotPath('board-rail-800-arabic') })
})

test('the cards are drawn once, for the role of the person looking, however late their membership comes', async ({
  browser,
}) => {
  const owner = await person('board-role')
  const setup = await board(owner, [], { 'Stage 1': ['Mine'] })
  const page = await signedInPage(browser, owner.email)
  // How each card was first put in the page: draggable or not.
  await page.addInitScript(() => {
    const first: Record<string, string | null> = ((window as { firstDrawn?: object }).firstDrawn = {})
    new MutationObserver(() => {
      for (const item of document.querySelectorAll('[data-slot="kanban-item"][data-task-id]')) {
        const id = item.getAttribute('data-task-id')!
        if (!(id in first)) first[id] = item.getAttribute('data-disabled')
      }
    }).observe(document, { childList: true, subtree: true })
  })
  let release = () => {}
  const held = new Promise<void>((done) => (release = done))
  await page.route(
    (url) =>
      url.pathname.endsWith('/kb_flow_members') && !!url.searchParams.get('select')?.includes('kb_profiles'),
    async (route) => {
      await held
      await route.continue()
    },
  )
  const read = (what: (url: URL) => boolean) => page.waitForResponse((answer) => what(new URL(answer.url())))
  const columnsAndTasks = Promise.all([
    read((url) => url.pathname.endsWith('/kb_columns') && url.searchParams.get('select') === '*'),
    read((url) => !!url.searchParams.get('select')?.startsWith('kb_tasks(')),
  ])
  await page.goto(boardUrl(setup))
  await columnsAndTasks
  // Time for the page to draw what it has, then the members come.
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))))
  release()
  await expect(card(page, 'Mine')).toHaveAttribute('data-disabled', 'false')
  expect(await page.evaluate(() => (window as { firstDrawn?: object }).firstDrawn)).toEqual({
    [setup.tasks.Mine!]: 'false',
  })
})
