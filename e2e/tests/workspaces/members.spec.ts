import { expect as baseExpect, test, type Browser, type Page } from '@playwright/test'
import {
  expectSignedIn,
  FRAME_APPS,
  latestMail,
  serviceClientOf,
  signInThroughForm,
} from '../../fixtures/frame'
import { screenshotPath } from '../../fixtures/output'
import { person, type Person } from '../../fixtures/people'

const app = FRAME_APPS.instant
// Each step waits on what the page shows; a busy machine makes first loads of lazy pages slow.
const expect = baseExpect.configure({ timeout: 30_000 })
test.describe.configure({ timeout: 240_000 })
const PASSWORD = 'members-pass-1'

async function team(owner: Person, others: [Person, 'admin' | 'member'][]) {
  const slug = `members-${Date.now().toString(36)}${Math.floor(Math.random() * 1000)}`
  const ws = await owner.client
    .from('kb_workspaces')
    .insert({ name: 'Harbour Team', slug, is_personal: false, created_by: owner.id })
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

async function roleIn(workspaceId: string, userId: string): Promise<string | null> {
  const { data } = await serviceClientOf('instant')
    .from('kb_workspace_members')
    .select('role')
    .eq('workspace_id', workspaceId)
    .eq('user_id', userId)
    .maybeSingle()
  return (data as { role: string } | null)?.role ?? null
}

const memberRow = (page: Page, name: string) =>
  page.locator('[data-slot="member-row"]').filter({ hasText: name })

test('an admin changes a role and removes a member; a plain member only sees the list', async ({
  browser,
}) => {
  const [owner, admin, member, other] = await Promise.all([
    person('mem-owner', PASSWORD, { full_name: 'Olga Owner' }),
    person('mem-admin', PASSWORD, { full_name: 'Adam Admin' }),
    person('mem-member', PASSWORD, { full_name: 'Mia Member' }),
    person('mem-other', PASSWORD, { full_name: 'Omar Other' }),
  ])
  const t = await team(owner, [
    [admin, 'admin'],
    [member, 'member'],
    [other, 'member'],
  ])
  const page = await signedInPage(browser, admin)
  await page.goto(`${app.appUrl}/${t.slug}/members`)
  await expect(page).toHaveURL(new RegExp(`/${t.slug}/members/list$`))
  await expect(page.getByText('4 members in Harbour Team')).toBeVisible()
  // The owner's row and one's own carry no controls.
  await expect(memberRow(page, 'Olga Owner').getByText('Owner', { exact: true })).toBeVisible()
  await expect(memberRow(page, 'Olga Owner').getByRole('combobox')).toHaveCount(0)
  await expect(memberRow(page, 'Adam Admin').getByText('(you)')).toBeVisible()
  await expect(memberRow(page, 'Adam Admin').getByRole('button')).toHaveCount(0)
  await page.screenshot({ path: screenshotPath('members-list-light') })

  await page.getByRole('combobox', { name: 'Role of Mia Member' }).click()
  await page.getByRole('option', { name: 'Admin' }).click()
  await expect.poll(() => roleIn(t.workspaceId, member.id)).toBe('admin')
  await expect(page.getByRole('combobox', { name: 'Role of Mia Member' })).toHaveText('Admin')

  await page.getByRole('button', { name: 'Remove Omar Other' }).click()
  const confirm = page.getByRole('alertdialog', { name: 'Remove member?' })
  await expect(confirm).toContainText('Are you sure you want to remove Omar Other from the workspace?')
  await confirm.getByRole('button', { name: 'Remove' }).click()
  await expect(memberRow(page, 'Omar Other')).toHaveCount(0)
  await expect(page.getByText('3 members in Harbour Team')).toBeVisible()
  expect(await roleIn(t.workspaceId, other.id)).toBeNull()

  // Made a plain member again, Mia sees the list with its badges and no controls.
  await serviceClientOf('instant')
    .from('kb_workspace_members')
    .update({ role: 'member' })
    .eq('workspace_id', t.workspaceId)
    .eq('user_id', member.id)
  const dark = await signedInPage(browser, member, 'dark')
  await dark.goto(`${app.appUrl}/${t.slug}/members/list`)
  await expect(dark.getByText('3 members in Harbour Team')).toBeVisible()
  await expect(memberRow(dark, 'Adam Admin').getByText('Admin', { exact: true })).toBeVisible()
  await expect(dark.getByRole('button', { name: 'Invite by email' })).toHaveCount(0)
  await expect(dark.getByRole('combobox')).toHaveCount(0)
  await dark.screenshot({ path: screenshotPath('members-list-dark') })
})

test('a link with approval: a request, its approval, and the person is in with the link’s role', async ({
  browser,
}) => {
  const [owner, joiner] = await Promise.all([
    person('link-owner', PASSWORD, { full_name: 'Lena Owner' }),
    person('link-joiner', PASSWORD, { full_name: 'Jonas Joiner' }),
  ])
  const t = await team(owner, [])
  const ownerPage = await signedInPage(browser, owner)
  await ownerPage.goto(`${app.appUrl}/${t.slug}/members/invites`)
  await expect(ownerPage.getByRole('heading', { name: 'Invite Links' })).toBeVisible()
  await expect(
    ownerPage.getByText('No active invite links. Create one above to invite people.'),
  ).toBeVisible()
  await ownerPage.getByRole('combobox', { name: 'Role of people who join' }).click()
  await ownerPage.getByRole('option', { name: 'Admin' }).click()
  await ownerPage.getByRole('button', { name: 'Create invite link' }).click()
  const row = ownerPage.locator('[data-slot="invite-link"]')
  await expect(row).toContainText('Approval required')
  await expect(row.getByText('Admin', { exact: true })).toBeVisible()
  const code = (await row.locator('code').textContent())!.trim()
  await ownerPage.screenshot({ path: screenshotPath('members-invite-links-light') })

  const joinerPage = await signedInPage(browser, joiner)
  await joinerPage.goto(`${app.appUrl}/join/${code}`)
  await expect(joinerPage.getByRole('heading', { name: 'Join Harbour Team' })).toBeVisible()
  await expect(
    joinerPage.getByText('This workspace requires admin approval.', { exact: false }),
  ).toBeVisible()
  await joinerPage.getByRole('button', { name: 'Request to Join' }).click()
  await expect(joinerPage.getByRole('heading', { name: 'Request Pending' })).toBeVisible()
  await joinerPage.reload()
  await expect(joinerPage.getByRole('heading', { name: 'Request Pending' })).toBeVisible()

  await ownerPage.goto(`${app.appUrl}/${t.slug}/members/list`)
  const request = ownerPage.locator('[data-slot="join-request"]')
  await expect(request).toContainText('Jonas Joiner')
  await expect(request).toContainText('as Admin')
  await expect(request).toContainText(`via ${code}`)
  await ownerPage.screenshot({ path: screenshotPath('members-join-request-light') })
  await request.getByRole('button', { name: 'Approve' }).click()
  await expect(ownerPage.getByText('Jonas Joiner has been added to the workspace')).toBeVisible()
  await expect(memberRow(ownerPage, 'Jonas Joiner')).toBeVisible()
  expect(await roleIn(t.workspaceId, joiner.id)).toBe('admin')
})

test('an e-mail invitation found in the outbox is accepted by the person it names', async ({ browser }) => {
  const [owner, invitee] = await Promise.all([
    person('mail-owner', PASSWORD, { full_name: 'Ines Owner' }),
    person('mail-invitee', PASSWORD, { full_name: 'Ida Invitee' }),
  ])
  const t = await team(owner, [])
  const ownerPage = await signedInPage(browser, owner)
  await ownerPage.goto(`${app.appUrl}/${t.slug}/members/list`)
  await ownerPage.getByRole('button', { name: 'Invite by email' }).click()
  const dialog = ownerPage.locator('[data-slot="invite-by-email-dialog"]')
  await expect(dialog.getByRole('button', { name: 'Send Invitation' })).toBeDisabled()
  await dialog.getByLabel('Email address').fill('ida@example')
  await dialog.getByLabel('Email address').blur()
  await expect(dialog.getByText('Please enter a valid email address')).toBeVisible()
  await dialog.getByLabel('Email address').fill(invitee.email.toUpperCase())
  await expect(dialog.getByText('Please enter a valid email address')).toHaveCount(0)
  await ownerPage.screenshot({ path: screenshotPath('members-invite-dialog-light') })
  await dialog.getByRole('button', { name: 'Send Invitation' }).click()
  await expect(
    ownerPage.getByText(`An invitation has been sent to ${invitee.email.toUpperCase()}`),
  ).toBeVisible()
  const pending = ownerPage.locator('[data-slot="email-invite"]')
  await expect(pending).toContainText(invitee.email)

  const mail = await latestMail('instant', invitee.email, 'invite')
  expect(mail.subject).toBe('Ines Owner invited you to Harbour Team on Tarmelo')
  const inviteePage = await signedInPage(browser, invitee)
  const invitesEntry = inviteePage.getByRole('link', { name: /^Invites/ })
  await expect(invitesEntry.locator('[data-slot="count-badge"]')).toHaveText('1')
  await inviteePage.goto(mail.actionUrl!)
  await expect(inviteePage.getByRole('heading', { name: "You're Invited!" })).toBeVisible()
  await expect(inviteePage.getByText('Invited by Ines Owner')).toBeVisible()
  await inviteePage.screenshot({ path: screenshotPath('members-invitation-light') })
  await inviteePage.getByRole('button', { name: 'Accept Invitation' }).click()
  await expect(inviteePage.getByRole('heading', { name: 'Welcome to Harbour Team!' })).toBeVisible()
  await expect(inviteePage).toHaveURL(new RegExp(`/${t.slug}$`))
  expect(await roleIn(t.workspaceId, invitee.id)).toBe('member')
  await expect(invitesEntry.locator('[data-slot="count-badge"]')).toHaveCount(0)

  await ownerPage.reload()
  await expect(ownerPage.locator('[data-slot="member-row"]').filter({ hasText: 'Ida Invitee' })).toBeVisible()
  await expect(pending).toHaveCount(0)

  // The owner's members page in Arabic, right to left.
  await owner.client.from('kb_profiles').update({ language: 'ar' }).eq('id', owner.id)
  const arabic = await signedInPage(browser, owner)
  await arabic.goto(`${app.appUrl}/${t.slug}/members/list`)
  await expect(arabic.locator('html')).toHaveAttribute('dir', 'rtl')
  await expect(arabic.getByText('عضوان في Harbour Team')).toBeVisible()
  await arabic.screenshot({ path: screenshotPath('members-list-arabic') })
  await arabic.getByRole('button', { name: 'دعوة بالبريد الإلكتروني' }).click()
  await expect(arabic.locator('[data-slot="invite-by-email-dialog"]')).toContainText('دعوة إلى Harbour Team')
  await arabic.screenshot({ path: screenshotPath('members-invite-dialog-arabic') })
})
