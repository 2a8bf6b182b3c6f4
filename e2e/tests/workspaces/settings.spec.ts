import { expect as baseExpect, test, type Browser, type Page } from '@playwright/test'
import { expectSignedIn, FRAME_APPS, serviceClientOf, signInThroughForm } from '../../fixtures/frame'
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
const PASSWORD = 'settings-pass-1'

async function team(owner: Person, others: [Person, 'owner' | 'admin' | 'member'][], name = 'Settings team') {
  const slug = `settings-${Date.now().toString(36)}${Math.floor(Math.random() * 1000)}`
  const ws = await owner.client
    .from('kb_workspaces')
    .insert({ name, slug, is_personal: false, created_by: owner.id })
    .select('id')
    .single()
  if (ws.error) throw ws.error
  const workspaceId = (ws.data as { id: string }).id
  if (others.length) {
    const added = await serviceClientOf('instant')
      .from('kb_workspace_members')
      .insert(others.map(([p, role]) => ({ workspace_id: workspaceId, user_id: p.id, role })))
    if (added.error) throw added.error
  }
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

async function storedLogo(who: Person, workspaceId: string) {
  const { data } = await who.client
    .from('kb_workspaces')
    .select('name, logo_url')
    .eq('id', workspaceId)
    .single()
  return data as { name: string; logo_url: string | null }
}

async function uploadFramedLogo(page: Page) {
  const dialog = page.getByRole('dialog')
  await expect(dialog.getByRole('heading', { name: 'Upload Workspace Logo' })).toBeVisible()
  await dialog.locator('input[type=file]').setInputFiles(await quadrantPicture(page))
  await expect(dialog.getByRole('img', { name: 'Logo preview' })).toBeVisible()
  await frameAtZoomTwo(page)
  await dialog.getByRole('button', { name: 'Save' }).click()
  await expect(page.getByText('Logo uploaded successfully')).toBeVisible()
  await expect(dialog).toHaveCount(0)
}

test('an owner renames the workspace and gives it a cropped logo, the old file going with a new one', async ({
  browser,
}) => {
  const owner = await person('set-owner', PASSWORD, { full_name: 'Olga Owner' })
  const t = await team(owner, [])
  const page = await signedInPage(browser, owner)
  await page.goto(`${app.appUrl}/${t.slug}/settings`)
  await expect(page).toHaveURL(new RegExp(`/${t.slug}/settings/general$`))
  await expect(page.getByRole('heading', { name: 'General Settings' })).toBeVisible()
  // No currency yet reads as euros, and nothing to save until something changes.
  await expect(page.locator('#workspace-currency')).toHaveText('EUR - Euro')
  const save = page.getByRole('button', { name: 'Save changes' })
  await expect(save).toBeDisabled()

  await page.locator('#workspace-name').fill('Renamed team')
  await page.locator('#workspace-description').fill('Where we plan')
  await save.click()
  await expect(save).toBeDisabled()
  await expect(page.locator('#workspace-name')).toHaveValue('Renamed team')
  await expect.poll(async () => (await storedLogo(owner, t.workspaceId)).name).toBe('Renamed team')

  await page.getByRole('button', { name: 'Upload logo' }).click()
  await uploadFramedLogo(page)
  const first = (await storedLogo(owner, t.workspaceId)).logo_url!
  expect(first).toContain(`/storage/v1/object/public/avatars/workspace-logos/${t.workspaceId}/logo-`)
  const picture = await pictureColours(page, first, FRAMED_POINTS)
  expect({ width: picture.width, height: picture.height }).toEqual({ width: 500, height: 500 })
  picture.colours.forEach((colour, i) =>
    expect(near(colour, FRAMED_COLOURS[i]!), `point ${i}: ${colour}`).toBe(true),
  )
  await expect(page.getByTestId('workspace-logo').locator('img')).toHaveAttribute('src', first)
  await page.screenshot({ path: screenshotPath('workspace-settings-general-light') })

  await page.getByRole('button', { name: 'Change logo' }).click()
  await uploadFramedLogo(page)
  const second = (await storedLogo(owner, t.workspaceId)).logo_url!
  expect(second).not.toBe(first)
  const files = await owner.client.storage.from('avatars').list(`workspace-logos/${t.workspaceId}`)
  expect(files.data?.map((file) => file.name)).toEqual([second.split('/').pop()])

  await page.getByRole('button', { name: 'Remove logo' }).click()
  await expect(page.getByText('Logo removed')).toBeVisible()
  expect((await storedLogo(owner, t.workspaceId)).logo_url).toBeNull()
  await expect(page.getByRole('button', { name: 'Upload logo' })).toBeVisible()
})

test('the danger zone shows each owner what they may do, and deletes only after asking', async ({
  browser,
}) => {
  const [owner, coOwner, member] = await Promise.all([
    person('dz-owner', PASSWORD, { full_name: 'Olga Owner' }),
    person('dz-coowner', PASSWORD, { full_name: 'Cora Coowner' }),
    person('dz-member', PASSWORD, { full_name: 'Mia Member' }),
  ])
  const cases = [
    {
      name: 'beside another owner',
      others: [[coOwner, 'owner']],
      shown: ['Transfer ownership', 'Leave workspace', 'Delete workspace'],
    },
    {
      name: 'sole owner with members',
      others: [[member, 'member']],
      shown: ['Transfer ownership', 'Cannot leave workspace', 'Delete workspace'],
    },
    { name: 'sole member', others: [], shown: ['Delete workspace'] },
  ] as const
  const page = await signedInPage(browser, owner)
  const headings = ['Transfer ownership', 'Leave workspace', 'Cannot leave workspace', 'Delete workspace']
  let alone: { slug: string; workspaceId: string } | undefined
  for (const c of cases) {
    const t = await team(
      owner,
      c.others.map(([p, role]) => [p, role] as [Person, 'owner' | 'member']),
      'Danger team',
    )
    await page.goto(`${app.appUrl}/${t.slug}/settings/danger`)
    await expect(page.getByRole('heading', { name: 'Danger Zone' })).toBeVisible()
    // The members arrive after the page: wait for the last section this case shows.
    await expect(page.getByRole('heading', { name: c.shown[c.shown.length - 1] })).toBeVisible()
    await expect(page.getByRole('heading', { name: c.shown[0] })).toBeVisible()
    for (const heading of headings) {
      await expect(
        page.getByRole('heading', { name: heading, exact: true }),
        `${c.name}: ${heading}`,
      ).toHaveCount((c.shown as readonly string[]).includes(heading) ? 1 : 0)
    }
    if (c.name === 'sole owner with members')
      await page.screenshot({ path: screenshotPath('workspace-settings-danger-light') })
    alone = t
  }

  await page.getByRole('button', { name: 'Delete workspace' }).click()
  const confirm = page.getByRole('alertdialog')
  await expect(confirm).toContainText('This will permanently delete the workspace "Danger team"')
  await confirm.getByRole('button', { name: 'Cancel' }).click()
  expect(
    (await owner.client.from('kb_workspaces').select('id').eq('id', alone!.workspaceId)).data,
  ).toHaveLength(1)
  await page.getByRole('button', { name: 'Delete workspace' }).click()
  await page.getByRole('alertdialog').getByRole('button', { name: 'Delete' }).click()
  await expect.poll(() => new URL(page.url()).pathname).not.toContain(alone!.slug)
  expect((await owner.client.from('kb_workspaces').select('id').eq('id', alone!.workspaceId)).data).toEqual(
    [],
  )
})

test('an owner hands the workspace over and becomes an admin; a plain member sees no settings', async ({
  browser,
}) => {
  const [owner, member] = await Promise.all([
    person('tr-owner', PASSWORD, { full_name: 'Olga Owner' }),
    person('tr-member', PASSWORD, { full_name: 'Mia Member' }),
  ])
  const t = await team(owner, [[member, 'member']])
  const memberPage = await signedInPage(browser, member)
  await memberPage.goto(`${app.appUrl}/${t.slug}/settings/general`)
  await expect(memberPage.getByText("You don't have permission to access workspace settings.")).toBeVisible()

  const page = await signedInPage(browser, owner)
  await page.goto(`${app.appUrl}/${t.slug}/settings/danger`)
  await page.getByRole('combobox', { name: 'Select member' }).click()
  await page.getByRole('option', { name: 'Mia Member' }).click()
  await page.getByRole('button', { name: 'Transfer', exact: true }).click()
  await page.getByRole('alertdialog').getByRole('button', { name: 'Transfer' }).click()
  // Now an admin: only leaving is left.
  await expect(page.getByRole('heading', { name: 'Leave workspace' })).toBeVisible()
  await expect(page.getByRole('heading', { name: 'Delete workspace' })).toHaveCount(0)
  const roles = await serviceClientOf('instant')
    .from('kb_workspace_members')
    .select('user_id, role')
    .eq('workspace_id', t.workspaceId)
  expect(new Map(roles.data?.map((r) => [r.user_id, r.role]))).toEqual(
    new Map([
      [owner.id, 'admin'],
      [member.id, 'owner'],
    ]),
  )
})

test('the settings pages in the dark and in Arabic', async ({ browser }) => {
  const owner = await person('set-look', PASSWORD, { full_name: 'Olga Owner' })
  const t = await team(owner, [], 'Look team')
  const page = await signedInPage(browser, owner, 'dark')
  await page.goto(`${app.appUrl}/${t.slug}/settings/general`)
  await expect(page.getByRole('heading', { name: 'General Settings' })).toBeVisible()
  await page.screenshot({ path: screenshotPath('workspace-settings-general-dark') })

  const spoken = await owner.client.from('kb_profiles').update({ language: 'ar' }).eq('id', owner.id)
  expect(spoken.error).toBeNull()
  await page.reload()
  await expect(page.getByRole('heading', { name: 'الإعدادات العامة' })).toBeVisible()
  await expect(page.locator('html')).toHaveAttribute('dir', 'rtl')
  await page.getByRole('link', { name: 'الخطر' }).click()
  await expect(page.getByRole('heading', { name: 'منطقة الخطر' })).toBeVisible()
  await page.screenshot({ path: screenshotPath('workspace-settings-danger-ar') })
})
