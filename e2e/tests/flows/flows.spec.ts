import { expect as baseExpect, test, type Page } from '@playwright/test'
import {
  account,
  columnWithTasks,
  flow,
  flowApp,
  personalWorkspace,
  signIn,
  teamWorkspace,
} from '../../fixtures/flows'
import { seedStorage, storedRecord } from '../../fixtures/first-paint'
import { screenshotPath } from '../../fixtures/output'

// A busy machine makes each step slow; the steps themselves wait on what the page shows.
const expect = baseExpect.configure({ timeout: 20_000 })
test.describe.configure({ timeout: 150_000 })

const sidebar = (page: Page) => page.locator('[data-slot="flow-sidebar-group"]')
const flowEntries = (page: Page) => sidebar(page).locator('[data-slot="sidebar-menu-button"][href]')
const heading = (page: Page) => page.locator('[data-slot="flow-layout"] header h1')
const toast = (page: Page, text: string) =>
  page.locator('[data-sonner-toast]').getByText(text, { exact: true })

test.describe('flow dialogs', () => {
  test('a team without flows is offered to create one on the board, and lands on it', async ({ page }) => {
    const me = await account('flows-first', 'Omar Benali')
    const team = await teamWorkspace(me, 'Empty Crew')
    await signIn(page, me)
    await page.goto(`${flowApp.appUrl}/${team.slug}/flow/${crypto.randomUUID()}/kanban`)
    const content = page.locator('[data-slot="flow-content"]')
    await expect(content.getByText('No flows found', { exact: true })).toBeVisible()
    await content.getByRole('button', { name: 'Create Flow' }).click()
    const dialog = page.locator('[data-slot="create-flow-dialog"]')
    await dialog.locator('#flow-name').fill('First plan')
    await dialog.getByRole('button', { name: 'Create Flow' }).click()
    await expect(page).toHaveURL(/\/flow\/[0-9a-f-]{36}\/kanban$/)
    await expect(heading(page)).toHaveText('First plan')
  })

  test('create a flow with an icon and description, edit it, and reorder flows for good', async ({
    page,
  }) => {
    const me = await account('flows-owner', 'Nadia Haddad')
    const team = await teamWorkspace(me, 'Flow Crew')
    const alpha = await flow(me, team.id, 'Alpha plan')
    const beta = await flow(me, team.id, 'Beta plan')
    const ordered = await me.client.rpc('kb_reorder_flows', {
      p_entries: [
        { id: alpha, order_index: 0 },
        { id: beta, order_index: 1 },
      ],
    })
    expect(ordered.error).toBeNull()
    await signIn(page, me)
    await page.goto(`${flowApp.appUrl}/${team.slug}`)
    await expect(flowEntries(page)).toHaveText(['Alpha plan', 'Beta plan'])

    await sidebar(page).getByRole('button', { name: 'Create Flow' }).click()
    const dialog = page.locator('[data-slot="create-flow-dialog"]')
    await dialog.locator('#flow-name').fill('ab')
    await expect(dialog.getByText('Flow name must be at least 3 characters')).toBeVisible()
    await expect(dialog.getByRole('button', { name: 'Create Flow' })).toBeDisabled()
    await dialog.locator('#flow-name').fill('Launch plan')
    await dialog.locator('#flow-description').fill('Everything for the spring launch')
    await dialog.getByRole('textbox', { name: 'Search icons...' }).fill('rocket')
    await dialog.getByRole('option', { name: 'Rocket' }).click()
    await expect(dialog.getByText('Selected: Rocket')).toBeVisible()
    await page.screenshot({ path: screenshotPath('flows-create-dialog') })
    await dialog.getByRole('button', { name: 'Create Flow' }).click()

    await expect(toast(page, 'Flow created!')).toBeVisible()
    await expect(page).toHaveURL(/\/flow\/[0-9a-f-]{36}\/kanban$/)
    await expect(heading(page)).toHaveText('Launch plan')
    await expect(
      page.locator('[data-slot="flow-layout"]').getByText('Everything for the spring launch'),
    ).toBeVisible()
    const created = page.url().match(/flow\/([0-9a-f-]{36})/)?.[1]
    const { data: stored } = await me.client
      .from('kb_flows')
      .select('icon, description')
      .eq('id', created!)
      .single()
    expect(stored).toEqual({ icon: 'Rocket01Icon', description: 'Everything for the spring launch' })

    await page.getByRole('button', { name: 'Edit flow' }).click()
    const edit = page.locator('[data-slot="edit-flow-dialog"]')
    await expect(edit.locator('#flow-name')).toHaveValue('Launch plan')
    await edit.locator('#flow-name').fill('Launch plan 2027')
    await edit.getByRole('button', { name: 'Save Changes' }).click()
    await expect(toast(page, 'Flow updated!')).toBeVisible()
    await expect(heading(page)).toHaveText('Launch plan 2027')
    await expect(flowEntries(page)).toHaveText(['Alpha plan', 'Beta plan', 'Launch plan 2027'])

    await sidebar(page).getByRole('button', { name: 'Manage flows' }).click()
    const manage = page.locator('[data-slot="manage-flows-dialog"]')
    const save = manage.getByRole('button', { name: 'Save Order' })
    await expect(save).toBeDisabled()
    const rows = manage.locator('[data-slot="sortable-flow-row"]')
    await expect(rows).toHaveText(['Alpha plan', 'Beta plan', 'Launch plan 2027'])
    // Drag the last row by its handle onto the first one.
    const from = (await manage
      .getByRole('button', { name: 'Drag to reorder Launch plan 2027' })
      .boundingBox())!
    const onto = (await rows.first().boundingBox())!
    await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2)
    await page.mouse.down()
    await page.mouse.move(from.x + from.width / 2, from.y - 10, { steps: 5 })
    await page.mouse.move(from.x + from.width / 2, onto.y + onto.height / 3, { steps: 10 })
    await page.mouse.up()
    await expect(rows).toHaveText(['Launch plan 2027', 'Alpha plan', 'Beta plan'])
    await expect(save).toBeEnabled()
    await save.click()
    await expect(toast(page, 'Flows reordered')).toBeVisible()

    await page.reload()
    await expect(flowEntries(page)).toHaveText(['Launch plan 2027', 'Alpha plan', 'Beta plan'])
  })
})

test.describe('flow members', () => {
  test('add a workspace member with a role and change it; an admin and a viewer are offered only what they may do', async ({
    page,
    browser,
  }) => {
    // Three people sign in one after another.
    test.slow()
    const owner = await account('flows-lead', 'Omar Lead')
    const viewer = await account('flows-viewer', 'Vera Viewer')
    const admin = await account('flows-admin', 'Adam Admin')
    // Someone the owner knows from another workspace only: no place in this flow can be theirs.
    const elsewhere = await account('flows-elsewhere', 'Elsa Elsewhere')
    await teamWorkspace(owner, 'Other Crew', [elsewhere])
    const team = await teamWorkspace(owner, 'Review Crew', [viewer, admin])
    const flowId = await flow(owner, team.id, 'Quarterly review', 'ChartIcon')
    expect(
      (
        await owner.client
          .from('kb_flow_members')
          .insert({ flow_id: flowId, user_id: admin.id, role: 'admin' })
      ).error,
    ).toBeNull()
    const flowPage = `${flowApp.appUrl}/${team.slug}/flow/${flowId}/kanban`

    await signIn(page, owner)
    await page.goto(flowPage)
    await expect(heading(page)).toHaveText('Quarterly review')
    await page.getByRole('button', { name: 'Flow members' }).click()
    const members = page.locator('[data-slot="flow-members-dialog"]')
    await expect(members.locator('[data-slot="flow-member-row"]')).toHaveCount(2)
    await members.getByRole('button', { name: 'Add Member' }).click()
    const add = page.locator('[data-slot="add-flow-member-dialog"]')
    await expect(add.getByRole('option')).toHaveText([/Vera Viewer/])
    await add.getByRole('textbox').fill('vera')
    await add.getByRole('option', { name: /Vera Viewer/ }).click()
    await add.getByRole('combobox').click()
    await page.getByRole('option', { name: 'Member - Create & edit content' }).click()
    await add.getByRole('button', { name: 'Add Member' }).click()
    await expect(toast(page, 'Member added successfully')).toBeVisible()

    const row = members.locator('[data-slot="flow-member-row"]').filter({ hasText: 'Vera Viewer' })
    await row.getByRole('combobox', { name: 'Role of Vera Viewer' }).click()
    await page.getByRole('option', { name: 'Viewer', exact: true }).click()
    await expect(toast(page, 'Role updated successfully')).toBeVisible()
    await expect(row.getByRole('combobox')).toHaveText('Viewer')
    await page.screenshot({ path: screenshotPath('flows-members-dialog') })
    const { data: role } = await owner.client
      .from('kb_flow_members')
      .select('role')
      .eq('flow_id', flowId)
      .eq('user_id', viewer.id)
      .single()
    expect(role).toEqual({ role: 'viewer' })

    const adminContext = await browser.newContext()
    const adminPage = await adminContext.newPage()
    await signIn(adminPage, admin)
    await adminPage.goto(flowPage)
    await adminPage.getByRole('button', { name: 'Flow members' }).click()
    const managed = adminPage.locator('[data-slot="flow-members-dialog"]')
    const ownerRow = managed.locator('[data-slot="flow-member-row"]').filter({ hasText: 'Omar Lead' })
    await expect(ownerRow.locator('[data-slot="badge"]')).toHaveText('Owner')
    await expect(ownerRow.getByRole('button')).toHaveCount(0)
    const viewerRow = managed.locator('[data-slot="flow-member-row"]').filter({ hasText: 'Vera Viewer' })
    await viewerRow.getByRole('combobox').click()
    await expect(adminPage.getByRole('option')).toHaveText(['Admin', 'Member', 'Viewer'])
    await adminPage.screenshot({ path: screenshotPath('flows-members-dialog-admin') })
    await adminPage.keyboard.press('Escape')
    await adminContext.close()

    const viewerContext = await browser.newContext()
    const viewerPage = await viewerContext.newPage()
    await signIn(viewerPage, viewer)
    await viewerPage.goto(flowPage)
    await expect(heading(viewerPage)).toHaveText('Quarterly review')
    await expect(viewerPage.locator('[data-slot="avatar-group-item"]')).toHaveCount(3)
    await expect(viewerPage.getByRole('button', { name: 'Edit flow' })).toHaveCount(0)
    await viewerPage.screenshot({ path: screenshotPath('flows-header-viewer') })
    await viewerPage.getByRole('button', { name: 'Flow members' }).click()
    const seen = viewerPage.locator('[data-slot="flow-members-dialog"]')
    await expect(seen.locator('[data-slot="flow-member-row"]')).toHaveCount(3)
    await expect(seen.getByRole('combobox')).toHaveCount(0)
    await expect(seen.getByRole('button', { name: 'Add Member' })).toHaveCount(0)
    await expect(seen.locator('[data-slot="badge"]')).toHaveText(['Owner', 'Admin', 'Viewer'])
    await viewerContext.close()

    // Refused through the REST interface as well, whatever the page shows.
    const renamed = await viewer.client
      .from('kb_flows')
      .update({ name: 'Renamed by a viewer' })
      .eq('id', flowId)
      .select()
    expect(renamed.data).toEqual([])
    const column = await viewer.client.from('kb_columns').insert({ flow_id: flowId, name: 'Sneaky' })
    expect(column.error?.code).toBe('42501')
    const { data: kept } = await owner.client.from('kb_flows').select('name').eq('id', flowId).single()
    expect(kept).toEqual({ name: 'Quarterly review' })
  })
})

test.describe('pins and the flow frame', () => {
  test('pins show in pin order and unpin; task tabs open and close; a personal flow has three tabs', async ({
    page,
  }) => {
    const me = await account('flows-pins', 'Lina Pins')
    const team = await teamWorkspace(me, 'Pin Crew')
    const flowId = await flow(me, team.id, 'Launch site', 'Globe02Icon')
    const [first, second, third] = await columnWithTasks(me, flowId, [
      'Write the brief',
      'Draw the wireframes',
      'Test the forms',
    ])
    const { data: channel } = await me.client
      .from('kb_channels')
      .insert({ name: 'Design talk', flow_id: flowId, created_by: me.id })
      .select('id')
      .single()
    for (const [type, id] of [
      ['task', first!.id],
      ['task', second!.id],
      ['channel', (channel as { id: string }).id],
    ]) {
      const pinned = await me.client
        .from('kb_user_pinned_items')
        .insert({ item_type: type, item_id: id, flow_id: flowId })
      expect(pinned.error).toBeNull()
    }
    await seedStorage(page, {
      'open-task-tabs-storage': storedRecord({
        openTabs: {
          [flowId]: [
            { taskId: first!.id, flowId, title: first!.title, openedAt: 1 },
            { taskId: third!.id, flowId, title: third!.title, openedAt: 2 },
          ],
        },
      }),
    })
    await signIn(page, me)
    await page.goto(`${flowApp.appUrl}/${team.slug}/flow/${flowId}/kanban`)

    const pins = sidebar(page).locator('[data-slot="sidebar-menu-sub-button"]')
    await expect(pins).toHaveText(['Draw the wireframes', 'Write the brief', 'Design talk'])
    const nav = page.locator('[data-slot="flow-layout"] nav')
    await expect(nav).toHaveAccessibleName('Flow navigation')
    await expect(nav.getByRole('link')).toHaveText([
      'Kanban',
      'Channels',
      'Timesheets',
      'AI Consultant',
      'Write the brief',
      'Test the forms',
    ])
    await page.screenshot({ path: screenshotPath('flows-frame-light') })

    await pins.filter({ hasText: 'Draw the wireframes' }).click()
    await expect(page).toHaveURL(new RegExp(`/kanban\\?highlightTask=${second!.id}$`))
    await sidebar(page).getByRole('button', { name: 'Pin options for Draw the wireframes' }).click()
    await page.getByRole('menuitem', { name: 'Unpin' }).click()
    await expect(toast(page, 'Task unpinned')).toBeVisible()
    await expect(pins).toHaveText(['Write the brief', 'Design talk'])

    await nav.getByRole('link', { name: 'Write the brief' }).click()
    await expect(page).toHaveURL(new RegExp(`/tasks/${first!.id}$`))
    await expect(nav.getByRole('link', { name: 'Write the brief' })).toHaveAttribute('data-active', 'true')
    const closeFirst = nav
      .getByRole('link', { name: 'Write the brief' })
      .getByRole('button', { name: 'Close tab' })
    await nav.getByRole('link', { name: 'Write the brief' }).hover()
    await closeFirst.click()
    await expect(page).toHaveURL(/\/kanban$/)
    await nav.getByRole('link', { name: 'Test the forms' }).hover()
    await nav.getByRole('link', { name: 'Test the forms' }).getByRole('button', { name: 'Close tab' }).click()
    await expect(page).toHaveURL(/\/kanban$/)
    await expect(nav.getByRole('link')).toHaveText(['Kanban', 'Channels', 'Timesheets', 'AI Consultant'])

    await page.emulateMedia({ colorScheme: 'dark' })
    await page.locator('[data-slot="user-menu"]').click()
    await page.getByRole('button', { name: 'Dark' }).click()
    await page.keyboard.press('Escape')
    await expect(page.locator('html')).toHaveClass(/dark/)
    await page.screenshot({ path: screenshotPath('flows-frame-dark') })

    await page.evaluate(() =>
      localStorage.setItem(
        'direction-storage',
        JSON.stringify({ state: { language: 'ar', direction: 'rtl' }, version: 0 }),
      ),
    )
    await page.reload()
    await expect(page.locator('html')).toHaveAttribute('dir', 'rtl')
    await expect(nav.getByRole('link').first()).toHaveText('كانبان')
    await page.getByRole('button', { name: 'أعضاء المسار' }).click()
    await expect(page.locator('[data-slot="flow-members-dialog"]')).toBeVisible()
    await page.screenshot({ path: screenshotPath('flows-frame-arabic-dark') })
    await page.keyboard.press('Escape')

    const personal = await personalWorkspace(me)
    const own = await flow(me, personal.id, 'My own plan')
    await page.goto(`${flowApp.appUrl}/${personal.slug}/flow/${own}/kanban`)
    await expect(nav).toHaveAccessibleName('التنقل في المسار')
    await expect(nav.getByRole('link')).toHaveText(['كانبان', 'سجلات الوقت', 'المستشار الذكي'])
    await expect(page.getByRole('button', { name: 'أعضاء المسار' })).toHaveCount(0)
  })
})

test.describe('board forms', () => {
  test('an empty task title and a blank column name are refused in words, and nothing is written', async ({
    page,
  }) => {
    const me = await account('flows-forms', 'Farah Forms')
    const team = await teamWorkspace(me, 'Forms Crew')
    const flowId = await flow(me, team.id, 'Form checks')
    await columnWithTasks(me, flowId, ['Existing'])
    await signIn(page, me)
    await page.goto(`${flowApp.appUrl}/${team.slug}/flow/${flowId}/kanban`)
    const column = page.locator('[data-slot="kanban-column"]').filter({ hasText: 'To do' })
    await column.getByRole('button', { name: 'Add task' }).click()
    await page.locator('[data-slot="add-task-form"]').getByRole('textbox').press('Enter')
    await expect(column.getByRole('alert')).toHaveText('Task title is required')
    await page.screenshot({ path: screenshotPath('board-task-title-required') })
    await page.keyboard.press('Escape')

    await column.getByRole('button', { name: 'Edit column' }).click()
    const name = page.getByLabel(/Column Name/)
    await name.fill('   ')
    await name.press('Enter')
    await expect(toast(page, 'Column name is required')).toBeVisible()
    await page.screenshot({ path: screenshotPath('board-column-name-required') })
    const { data } = await me.client.from('kb_columns').select('name').eq('flow_id', flowId)
    expect(data).toEqual([{ name: 'To do' }])
    const { data: tasks } = await me.client.from('kb_tasks').select('title')
    expect(tasks).toEqual([{ title: 'Existing' }])
  })
})
