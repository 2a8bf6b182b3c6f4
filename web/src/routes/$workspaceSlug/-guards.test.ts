import { QueryClient } from '@tanstack/react-query'
import { describe, expect, it, vi } from 'vitest'
import { workspaceKeys } from '@/features/workspaces/workspace-keys'
import { backendClient } from '@/lib/backend-client'
import { useAuthStore, type AuthUser } from '@/stores/auth-store'
import { redirectTarget } from '@/test/redirect-target'
import { canOpenTeamTimesheets, guardTeamTimesheets, redirectSection } from './-guards'

describe('workspace guards', () => {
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
  ] as const)('section %s', async (path, section, expected) => {
    expect(await redirectTarget(() => redirectSection(path, 'acme', section))).toEqual(expected)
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

  it.each([
    ['an admin of the team', { slug: 'acme', is_personal: false, role: 'admin' }, null],
    [
      'a plain member',
      { slug: 'acme', is_personal: false, role: 'member' },
      { to: '/$workspaceSlug', params: { workspaceSlug: 'acme' } },
    ],
    ['nobody with that workspace', null, { to: '/', params: undefined }],
  ])('team timesheets judge %s from the cached workspace read', async (_name, workspace, expected) => {
    useAuthStore.setState({ user: { id: 'u1' } as AuthUser })
    const cache = new QueryClient()
    cache.setQueryData(workspaceKeys.bySlug('acme'), workspace)
    const read = vi.spyOn(backendClient, 'from')

    expect(await redirectTarget(() => guardTeamTimesheets(cache, 'acme'))).toEqual(expected)
    expect(read).not.toHaveBeenCalled()
  })
})
