import { QueryClient } from '@tanstack/react-query'
import { beforeEach, describe, expect, it } from 'vitest'
import type { Workspace } from '@/entities/workspace/workspace'
import { useWorkspaceStore } from '@/stores/workspace'
import { applyCreatedWorkspace } from './workspace-cache'
import { workspaceKeys } from './workspace-keys'
import { homeWorkspace, pickCurrentWorkspaceId } from './workspace-list'

function workspace(id: string, isPersonal = false): Workspace {
  return {
    id,
    name: id,
    slug: id,
    description: null,
    logo_url: null,
    is_personal: isPersonal,
    currency: null,
    created_by: 'u1',
    created_at: '2026-01-01T00:00:00Z',
    role: 'owner',
  }
}

const personal = workspace('mine', true)
const team = workspace('team')

describe('list rule', () => {
  it.each([
    ['keeps a listed current workspace', [team, personal], 'team', 'team'],
    ['replaces an unlisted one by the personal workspace', [team, personal], 'gone', 'mine'],
    ['picks the personal workspace when none is current', [team, personal], null, 'mine'],
    ['picks the first one without a personal workspace', [team, workspace('b')], null, 'team'],
    ['leaves the current id alone for an empty list', [], 'gone', 'gone'],
  ] as const)('%s', (_name, list, current, expected) => {
    expect(pickCurrentWorkspaceId([...list], current)).toBe(expected)
  })

  it('"/" leads to the personal workspace, else the first, else nowhere', () => {
    expect(homeWorkspace([team, personal])).toBe(personal)
    expect(homeWorkspace([team])).toBe(team)
    expect(homeWorkspace([])).toBeNull()
    expect(homeWorkspace(undefined)).toBeNull()
  })
})

describe('query keys', () => {
  it('invalidating one workspace refreshes its own entries only', async () => {
    const cache = new QueryClient()
    const keys = {
      list: workspaceKeys.list(),
      bySlug: workspaceKeys.bySlug('team'),
      members: workspaceKeys.members('w1'),
      invites: workspaceKeys.invites('w1'),
      joinRequests: ['workspaces', 'w1', 'joinRequests'],
      otherMembers: workspaceKeys.members('w2'),
    }
    for (const key of Object.values(keys)) cache.setQueryData(key, [])
    await cache.invalidateQueries({ queryKey: workspaceKeys.workspace('w1'), refetchType: 'none' })
    const invalidated = Object.fromEntries(
      Object.entries(keys).map(([name, key]) => [name, cache.getQueryState(key)?.isInvalidated]),
    )
    expect(invalidated).toEqual({
      list: false,
      bySlug: false,
      members: true,
      invites: true,
      joinRequests: true,
      otherMembers: false,
    })
  })

  it('puts a missing id or slug into the key as empty text', () => {
    expect(workspaceKeys.members(undefined)).toEqual(['workspaces', '', 'members'])
    expect(workspaceKeys.bySlug(null)).toEqual(['workspaces', 'slug', ''])
  })
})

describe('after creating a workspace', () => {
  beforeEach(() => {
    useWorkspaceStore.setState({ workspaces: [personal], currentWorkspaceId: 'mine' })
  })

  it('keeps the new workspace current before the refreshed list arrives', () => {
    const cache = new QueryClient()
    cache.setQueryData(workspaceKeys.list(), [personal])
    applyCreatedWorkspace(cache, team)

    const cached = cache.getQueryData<Workspace[]>(workspaceKeys.list())
    expect(cached?.map((item) => item.id)).toEqual(['mine', 'team'])
    expect(cache.getQueryData(workspaceKeys.bySlug('team'))).toEqual(team)
    const store = useWorkspaceStore.getState()
    expect(store.currentWorkspaceId).toBe('team')
    expect(store.workspaces.map((item) => item.id)).toEqual(['mine', 'team'])
    // What the list rule does with the cached list while the refetch runs: nothing.
    expect(pickCurrentWorkspaceId(cached ?? [], store.currentWorkspaceId)).toBe('team')
    expect(cache.getQueryState(workspaceKeys.list())?.isInvalidated).toBe(true)
  })
})
