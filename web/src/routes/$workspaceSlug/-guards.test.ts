import { isRedirect } from '@tanstack/react-router'
import { describe, expect, it } from 'vitest'
import { canOpenTeamTimesheets, isExactPath, redirectAdminIndex, redirectSection } from './-guards'

function redirectTarget(run: () => void): unknown {
  try {
    run()
  } catch (thrown) {
    if (isRedirect(thrown)) return { to: thrown.options.to, params: thrown.options.params }
    throw thrown
  }
  return null
}

describe('route guards', () => {
  it.each([
    ['/admin', { to: '/admin/analytics', params: undefined }],
    ['/admin/', { to: '/admin/analytics', params: undefined }],
    ['/admin/users', null],
    ['/admin/analytics', null],
  ])('admin index %s', (path, expected) => {
    expect(redirectTarget(() => redirectAdminIndex(path))).toEqual(expected)
  })

  it.each([
    ['/acme/members', 'members', { to: '/$workspaceSlug/members/list', params: { workspaceSlug: 'acme' } }],
    ['/acme/members/', 'members', { to: '/$workspaceSlug/members/list', params: { workspaceSlug: 'acme' } }],
    ['/acme/members/invites', 'members', null],
    [
      '/acme/settings/',
      'settings',
      { to: '/$workspaceSlug/settings/general', params: { workspaceSlug: 'acme' } },
    ],
    ['/acme/settings/danger', 'settings', null],
  ] as const)('section %s', (path, section, expected) => {
    expect(redirectTarget(() => redirectSection(path, 'acme', section))).toEqual(expected)
  })

  it('matches exact paths only', () => {
    expect(isExactPath('/members', 2, 'members')).toBe(false)
    expect(isExactPath('//acme//members//', 2, 'members')).toBe(true)
  })

  it.each([
    [null, false],
    [{ is_personal: true, role: 'owner' }, false],
    [{ is_personal: false, role: 'member' }, false],
    [{ is_personal: false, role: 'admin' }, true],
    [{ is_personal: false, role: 'owner' }, true],
  ] as const)('team timesheets for %j: %s', (workspace, allowed) => {
    expect(canOpenTeamTimesheets(workspace)).toBe(allowed)
  })
})
