import { expect as baseExpect, test, type Page } from '@playwright/test'
import { board, boardUrl, columnOf, openBoard, person, signedInPage, storedBoard } from '../../fixtures/board'
import { serviceClientOf } from '../../fixtures/frame'

const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 180_000 })

const CARDS = 60
const title = (n: number) => `Step ${String(n).padStart(2, '0')}`
const card = (page: Page, name: string) => page.locator('[data-slot="kanban-item"]', { hasText: name })
const said = (page: Page) => page.locator('[id^="DndLiveRegion"]')

test('a long column draws the cards near the window, a keyboard drag carries a card past its edge, and a highlighted card far away is brought into view', async ({
  browser,
}) => {
  const owner = await person('board-long')
  // Empty columns first, so the long one starts beyond the window's right edge.
  const layout: Record<string, string[]> = Object.fromEntries(
    ['A', 'B', 'C', 'D', 'E', 'F'].map((name) => [`Stage ${name}`, []]),
  )
  const setup = await board(owner, [], { ...layout, Long: [] })
  const rows = Array.from({ length: CARDS }, (_, i) => ({
    column_id: setup.columns.Long!,
    title: title(i + 1),
    order_index: i,
    created_by: owner.id,
    owner_id: owner.id,
  }))
  const inserted = await serviceClientOf('instant').from('kb_tasks').insert(rows).select('id, title')
  if (inserted.error) throw inserted.error
  const ids = Object.fromEntries(inserted.data.map((row) => [row.title as string, row.id as string]))
  const page = await signedInPage(browser, owner.email)
  await openBoard(page, setup, 'Long')

  const long = columnOf(page, 'Long')
  await expect(long.locator('[data-slot="kanban-item"]').first()).toBeAttached()
  expect(await long.locator('[data-slot="kanban-item"]').count()).toBeLessThan(CARDS)
  await expect(long.locator('[data-slot="badge"]').first()).toHaveText(String(CARDS))

  // The keyboard: ten steps down take the card below the window; the drop counts the whole column.
  await card(page, title(5)).focus()
  await page.keyboard.press('Space')
  await expect(said(page)).toHaveText(new RegExp(`position 5 of ${CARDS}`))
  await expect
    .poll(
      async () => {
        const now = await said(page).textContent()
        if (now !== `item is now at position 15 of ${CARDS}`) await page.keyboard.press('ArrowDown')
        return said(page).textContent()
      },
      { timeout: 60_000 },
    )
    .toBe(`item is now at position 15 of ${CARDS}`)
  await page.keyboard.press('Space')
  await expect(said(page)).toHaveText(`item was dropped at position 15 of ${CARDS}`)
  const order = Array.from({ length: CARDS }, (_, i) => title(i + 1)).filter((t) => t !== title(5))
  order.splice(14, 0, title(5))
  await expect.poll(async () => (await storedBoard(setup)).Long).toEqual(order)

  // A link to a card far down and to the right: scrolled sideways and down, then it flashes.
  await page.goto(`${boardUrl(setup)}?highlightTask=${ids[title(55)]}`)
  // The flash lasts three seconds: watched frame by frame, as a person sees it.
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
    ids[title(55)],
    { polling: 'raf', timeout: 30_000 },
  )
})
