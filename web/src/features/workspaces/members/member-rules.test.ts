import { describe, expect, it } from 'vitest'
import type { WorkspaceRole } from '@/entities/workspace/workspace'
import type { EmailInviteWithWorkspace, InviteWithWorkspace } from './invitation-types'
import { invitationInitials, invitationView, type AcceptState } from './invitation-view'
import { joinView, type JoinPageState } from './join-page-state'
import { canManageMember, emailProblem } from './member-rights'

describe('who may change or remove a member', () => {
  it.each<[string, WorkspaceRole | null, string, WorkspaceRole, boolean]>([
    ['an owner, another admin', 'owner', 'u2', 'admin', true],
    ['an admin, another admin', 'admin', 'u2', 'admin', true],
    ['an admin, a member', 'admin', 'u2', 'member', true],
    ['an owner, another owner', 'owner', 'u2', 'owner', false],
    ['an admin, an owner', 'admin', 'u2', 'owner', false],
    ['an owner, their own row', 'owner', 'me', 'owner', false],
    ['an admin, their own row', 'admin', 'me', 'admin', false],
    ['a member, another member', 'member', 'u2', 'member', false],
    ['someone without a role', null, 'u2', 'member', false],
  ])('%s: %s', (_name, viewerRole, rowUser, rowRole, allowed) => {
    expect(canManageMember({ userId: 'me', role: viewerRole }, { user_id: rowUser, role: rowRole })).toBe(
      allowed,
    )
  })
})

describe('testing an invitation address', () => {
  it.each([
    ['', 'emailRequired'],
    ['   ', 'emailRequired'],
    ['ana@example', 'emailInvalid'],
    [' ana@example.com', 'emailInvalid'],
    ['ana@@example.com', 'emailInvalid'],
    ['Ana.Lopez@Example.COM', null],
  ])('"%s" gives %s', (address, problem) => {
    expect(emailProblem(address)).toBe(problem)
  })
})

const NOW = Date.parse('2026-12-17T12:00:00Z')
const PAST = '2026-12-01T00:00:00Z'
const FUTURE = '2027-01-01T00:00:00Z'

function link(changes: Partial<InviteWithWorkspace> = {}): InviteWithWorkspace {
  return {
    id: 'l1',
    workspace_id: 'w1',
    invite_code: 'c'.repeat(32),
    role: 'member',
    expires_at: null,
    max_uses: null,
    use_count: 0,
    requires_approval: false,
    is_active: true,
    created_by: 'u1',
    created_at: PAST,
    kb_workspaces: { id: 'w1', name: 'Team', slug: 'team', logo_url: null, description: null },
    ...changes,
  }
}

describe('what the join page shows', () => {
  const base = {
    authLoading: false,
    signedIn: true,
    loading: false,
    failed: false,
    link: link(),
    request: null,
    state: 'idle' as JoinPageState,
    now: NOW,
  }
  it.each([
    ['signed out', { signedIn: false }, 'signIn'],
    ['while the link loads', { loading: true }, 'loading'],
    ['no active link has the code', { link: null }, 'invalid'],
    ['an expired link', { link: link({ expires_at: PAST }) }, 'expired'],
    ['a used-up link', { link: link({ max_uses: 2, use_count: 2 }) }, 'limitReached'],
    ['a limit of 0 as no limit', { link: link({ max_uses: 0, use_count: 5 }) }, 'invitation'],
    ['a denied request', { request: { status: 'denied' } }, 'denied'],
    ['a pending request', { request: { status: 'pending' } }, 'pending'],
    ['a request just filed', { state: 'requested' }, 'pending'],
    [
      'a join made here that used the last use',
      { state: 'success', link: link({ max_uses: 1, use_count: 1 }) },
      'success',
    ],
    ['a failed join', { state: 'error' }, 'error'],
    ['a link that is still valid', { link: link({ expires_at: FUTURE }) }, 'invitation'],
  ])('%s', (_name, changes, view) => {
    expect(joinView({ ...base, ...changes } as Parameters<typeof joinView>[0])).toBe(view)
  })
})

function invite(changes: Partial<EmailInviteWithWorkspace> = {}): EmailInviteWithWorkspace {
  return {
    id: 'i1',
    workspace_id: 'w1',
    email: 'ana@example.com',
    role: 'member',
    status: 'pending',
    invite_token: 't'.repeat(64),
    invited_by: 'u1',
    expires_at: FUTURE,
    created_at: PAST,
    inviter: null,
    kb_workspaces: { id: 'w1', name: 'Team', slug: 'team', logo_url: null },
    ...changes,
  }
}

describe('what the invitation page shows', () => {
  const base = {
    loading: false,
    failed: false,
    invite: invite(),
    signedIn: true,
    state: 'idle' as AcceptState,
    now: NOW,
  }
  it.each([
    ['while loading', { loading: true }, 'loading'],
    ['no invitation', { invite: null }, 'invalid'],
    ['a pending one past its expiry', { invite: invite({ expires_at: PAST }) }, 'expired'],
    ['one marked expired', { invite: invite({ status: 'expired' }) }, 'expired'],
    [
      'an accepted one, even after its expiry',
      { invite: invite({ status: 'accepted', expires_at: PAST }) },
      'accepted',
    ],
    ['a cancelled one', { invite: invite({ status: 'cancelled' }) }, 'cancelled'],
    ['one accepted here', { state: 'success', invite: invite({ status: 'accepted' }) }, 'success'],
    ['a failed acceptance', { state: 'error' }, 'error'],
    ['signed out', { signedIn: false }, 'signedOut'],
    ['a pending one', {}, 'invitation'],
  ])('%s', (_name, changes, view) => {
    expect(invitationView({ ...base, ...changes } as Parameters<typeof invitationView>[0])).toBe(view)
  })

  it.each([
    [null, '?'],
    ['  ', '?'],
    ['design', 'D'],
    ['Design Team Berlin', 'DB'],
  ])('writes the initials of %s as %s', (name, initials) => {
    expect(invitationInitials(name)).toBe(initials)
  })
})
