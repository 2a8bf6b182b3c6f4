import { expect as baseExpect, test, type Browser, type Page } from '@playwright/test'
import type { SupabaseClient } from '@supabase/supabase-js'
import { expectSignedIn, FRAME_APPS, serviceClientOf, signInThroughForm } from '../../fixtures/frame'
import { screenshotPath } from '../../fixtures/output'
import { person, type Person } from '../../fixtures/people'

const app = FRAME_APPS.instant
// A busy machine makes each page step slow (reads of several seconds under load); the steps
// themselves wait on what the page shows.
const expect = baseExpect.configure({ timeout: 30_000 })
test.describe.configure({ timeout: 240_000 })
const PASSWORD = 'groups-pass-1'

/** A team workspace of the owner with the others in it as the given roles. */
async function team(owner: Person, others: [Person, 'admin' | 'member'][]) {
  const slug = `groups-${Date.now().toString(36)}${Math.floor(Math.random() * 1000)}`
  const ws = await owner.client
    .from('kb_workspaces')
    .insert({ name: 'Group team', slug, is_personal: false, created_by: owner.id })
    .select('id')
    .single()
  if (ws.error) throw ws.error
  const workspaceId = (ws.data as { id: string }).id
  const added = await serviceClientOf('instant')
    .from('kb_workspace_members')
    .insert(others.map(([p, role]) => ({ workspace_id: workspaceId, user_id: p.id, role })))
  if (added.error) throw added.error
  return { slug, workspaceId }
}

async function signedInPage(
  browser: Browser,
  who: Person,
  scheme: 'light' | 'dark' = 'light',
): Promise<Page> {
  const page = await (await browser.newContext()).newPage()
  await page.emulateMedia({ colorScheme: scheme })
  await page.goto(app.appUrl)
  await signInThroughForm(page, who.email, PASSWORD)
  await expectSignedIn(page)
  return page
}

const section = (page: Page) => page.locator('[data-slot="group-sidebar-group"]')

async function storedGroups(client: SupabaseClient, workspaceId: string) {
  const { data } = await client
    .from('kb_groups')
    .select('name, color, icon, created_by, kb_group_members(user_id, added_by)')
    .eq('workspace_id', workspaceId)
  return data ?? []
}

/** Picks a workspace member in the dialog's member picker by the start of the shown name. */
async function pickMember(page: Page, dialog: ReturnType<Page['locator']>, name: string) {
  await dialog.locator('[data-slot="multiple-selector-input"]').fill(name)
  await page.getByRole('option', { name }).click()
  // A press beside the list closes it, as a person would before going on.
  await dialog.getByRole('heading').click()
}

test('an owner creates a group with colour, icon and members, after the name rule held it back', async ({
  browser,
}) => {
  const [owner, admin, member] = await Promise.all([
    person('grp-owner', PASSWORD, { full_name: 'Olga Owner' }),
    person('grp-admin', PASSWORD, { full_name: 'Adam Admin' }),
    person('grp-member', PASSWORD, { full_name: 'Mia Member' }),
  ])
  const t = await team(owner, [
    [admin, 'admin'],
    [member, 'member'],
  ])
  const page = await signedInPage(browser, owner)
  await page.goto(`${app.appUrl}/${t.slug}`)
  await expect(section(page)).toContainText('No groups yet')

  await section(page).getByRole('button', { name: 'Create Group' }).click()
  const dialog = page.locator('[data-slot="create-group-dialog"]')
  await expect(dialog.getByRole('heading', { name: 'Create New Group' })).toBeVisible()
  const create = dialog.getByRole('button', { name: 'Create Group' })
  await dialog.locator('#group-name').fill('ab')
  await expect(dialog.getByText('Group name must be at least 3 characters')).toBeVisible()
  await expect(create).toBeDisabled()
  await dialog.locator('#group-name').fill('Design crew')
  await dialog.locator('#group-description').fill('Everything the customers see')
  await dialog.getByRole('radio', { name: 'Green' }).click()
  await dialog.locator('[data-icon="Rocket01Icon"]').click()
  // The creator is offered too.
  await pickMember(page, dialog, 'Olga Owner')
  await pickMember(page, dialog, 'Mia Member')
  await page.screenshot({ path: screenshotPath('groups-create-light') })
  await create.click()

  await expect(page.getByText('Group created!')).toBeVisible()
  await expect(dialog).toHaveCount(0)
  const item = section(page).locator('[data-slot="group-sidebar-item"]')
  await expect(item).toContainText('Design crew')
  await expect(item.locator('[data-slot="group-member-count"]')).toHaveText('2')
  expect(await storedGroups(owner.client, t.workspaceId)).toEqual([
    {
      name: 'Design crew',
      color: '#10b981',
      icon: 'Rocket01Icon',
      created_by: owner.id,
      kb_group_members: expect.arrayContaining([
        { user_id: owner.id, added_by: owner.id },
        { user_id: member.id, added_by: owner.id },
      ]),
    },
  ])
})

test('an owner edits a group, adds and removes members and deletes it', async ({ browser }) => {
  const [owner, admin, member] = await Promise.all([
    person('grp-owner3', PASSWORD, { full_name: 'Olga Owner' }),
    person('grp-admin3', PASSWORD, { full_name: 'Adam Admin' }),
    person('grp-member3', PASSWORD, { full_name: 'Mia Member' }),
  ])
  const t = await team(owner, [
    [admin, 'admin'],
    [member, 'member'],
  ])
  const made = await owner.client.rpc('kb_create_group', {
    p_workspace_id: t.workspaceId,
    p_name: 'Design crew',
    p_color: '#10b981',
    p_icon: 'Rocket01Icon',
    p_member_ids: [owner.id, member.id],
  })
  expect(made.error).toBeNull()
  const page = await signedInPage(browser, owner)
  await page.goto(`${app.appUrl}/${t.slug}`)
  const item = section(page).locator('[data-slot="group-sidebar-item"]')
  await expect(item.locator('[data-slot="group-member-count"]')).toHaveText('2')

  await item.getByRole('link').click()
  const header = page.locator('[data-slot="group-page"] header')
  await expect(header.getByRole('heading', { name: 'Design crew' })).toBeVisible()
  await expect(page.getByText('Members (2)')).toBeVisible()

  await header.getByRole('button', { name: 'Edit' }).click()
  const edit = page.locator('[data-slot="edit-group-dialog"]')
  await expect(edit.locator('#group-name')).toHaveValue('Design crew')
  await expect(edit.getByRole('radio', { name: 'Green' })).toHaveAttribute('aria-checked', 'true')
  await edit.locator('#group-name').fill('Design guild')
  await edit.getByRole('radio', { name: 'Purple' }).click()
  await edit.getByRole('button', { name: 'Save Changes' }).click()
  await expect(page.getByText('Group updated!')).toBeVisible()
  await expect(header.getByRole('heading', { name: 'Design guild' })).toBeVisible()
  await expect(item).toContainText('Design guild')
  await expect(header.locator('[data-slot="group-colour"]')).toHaveCSS(
    'background-color',
    'rgb(139, 92, 246)',
  )

  await page.getByRole('button', { name: 'Add Member' }).click()
  const add = page.locator('[data-slot="add-group-members-dialog"]')
  await expect(add.getByRole('button', { name: 'Add', exact: true })).toBeDisabled()
  await pickMember(page, add, 'Adam Admin')
  await page.screenshot({ path: screenshotPath('groups-add-members-count-light') })
  await add.getByRole('button', { name: 'Add (1)' }).click()
  await expect(page.getByText('Successfully added 1 member to the group.')).toBeVisible()
  await expect(page.getByText('Members (3)')).toBeVisible()

  // Everyone is in now: the dialog says so and adds nothing.
  await page.getByRole('button', { name: 'Add Member' }).click()
  await expect(add.getByText('All workspace members are already in this group.')).toBeVisible()
  await expect(add.getByRole('button', { name: 'Add', exact: true })).toBeDisabled()
  await page.screenshot({ path: screenshotPath('groups-add-members-light') })
  await add.getByRole('button', { name: 'Cancel' }).click()

  await page.getByRole('button', { name: 'Remove Mia Member' }).click()
  const confirmRemove = page.getByRole('alertdialog', { name: 'Remove Member' })
  await expect(confirmRemove).toContainText('Are you sure you want to remove Mia Member from this group?')
  await confirmRemove.getByRole('button', { name: 'Remove' }).click()
  await expect(page.getByText('Mia Member has been removed from the group.')).toBeVisible()
  await expect(page.getByText('Members (2)')).toBeVisible()
  await expect(item.locator('[data-slot="group-member-count"]')).toHaveText('2')
  await page.screenshot({ path: screenshotPath('groups-page-light') })
  await page.emulateMedia({ colorScheme: 'dark' })
  await page.screenshot({ path: screenshotPath('groups-page-dark') })
  await page.emulateMedia({ colorScheme: 'light' })

  await header.getByRole('button', { name: 'Delete' }).click()
  const confirmDelete = page.getByRole('alertdialog', { name: 'Delete Group' })
  await expect(confirmDelete).toContainText('All members will be removed from this group.')
  await confirmDelete.getByRole('button', { name: 'Delete' }).click()
  await expect(page.getByText('"Design guild" has been deleted.')).toBeVisible()
  await expect(page).toHaveURL(new RegExp(`/${t.slug}$`))
  await expect(section(page)).toContainText('No groups yet')
  expect(await storedGroups(owner.client, t.workspaceId)).toEqual([])
})

test('a plain member sees the groups but no controls, and the backend refuses the changes too', async ({
  browser,
}) => {
  const [owner, member] = await Promise.all([
    person('grp-own2', PASSWORD, { full_name: 'Olga Owner' }),
    person('grp-mem2', PASSWORD, { full_name: 'Mia Member' }),
  ])
  const t = await team(owner, [[member, 'member']])
  const made = await owner.client.rpc('kb_create_group', {
    p_workspace_id: t.workspaceId,
    p_name: 'Support desk',
    p_description: 'First line',
    p_color: '#ef4444',
    p_icon: 'CallIcon',
    p_member_ids: [owner.id, member.id],
  })
  expect(made.error).toBeNull()
  const groupId = (made.data as { id: string }).id

  const page = await signedInPage(browser, member)
  await page.goto(`${app.appUrl}/${t.slug}`)
  const item = section(page).locator('[data-slot="group-sidebar-item"]', { hasText: 'Support desk' })
  await expect(item.locator('[data-slot="group-member-count"]')).toHaveText('2')
  await expect(section(page).getByRole('button', { name: 'Create Group' })).toHaveCount(0)
  await expect(section(page).getByRole('button', { name: 'Manage groups' })).toHaveCount(0)
  await item.getByRole('link').click()
  await expect(page.getByText('Members (2)')).toBeVisible()
  await expect(page.locator('[data-slot="group-member"]')).toHaveCount(2)
  for (const control of ['Edit', 'Delete', 'Add Member', 'Remove Olga Owner', 'Remove Mia Member'])
    await expect(page.getByRole('button', { name: control, exact: true })).toHaveCount(0)

  // Straight through REST the same person gets nowhere either.
  const update = await member.client
    .from('kb_groups')
    .update({ name: 'Taken over' })
    .eq('id', groupId)
    .select()
  expect(update.data).toEqual([])
  const remove = await member.client.from('kb_groups').delete().eq('id', groupId).select()
  expect(remove.data).toEqual([])
  const kick = await member.client.from('kb_group_members').delete().eq('group_id', groupId).select()
  expect(kick.data).toEqual([])
  const create = await member.client.rpc('kb_create_group', { p_workspace_id: t.workspaceId, p_name: 'Mine' })
  expect(create.error?.message).toMatch(/Only workspace owners and admins can create groups/)
  const stored = await storedGroups(owner.client, t.workspaceId)
  expect(stored).toHaveLength(1)
  expect(stored[0]).toMatchObject({ name: 'Support desk', color: '#ef4444' })
  expect(stored[0]!.kb_group_members).toHaveLength(2)

  // The owner's page in Arabic, right to left.
  await owner.client.from('kb_profiles').update({ language: 'ar' }).eq('id', owner.id)
  const ownerPage = await signedInPage(browser, owner)
  await ownerPage.goto(`${app.appUrl}/${t.slug}/groups/${groupId}`)
  await expect(ownerPage.locator('html')).toHaveAttribute('dir', 'rtl')
  await expect(ownerPage.getByText('الأعضاء (2)')).toBeVisible()
  await expect(section(ownerPage)).toContainText('المجموعات')
  await ownerPage.screenshot({ path: screenshotPath('groups-page-arabic') })
  await section(ownerPage).getByRole('button', { name: 'إنشاء مجموعة' }).click()
  await expect(ownerPage.locator('[data-slot="create-group-dialog"]')).toContainText('إنشاء مجموعة جديدة')
  await ownerPage.screenshot({ path: screenshotPath('groups-create-arabic') })
})
