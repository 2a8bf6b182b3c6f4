import { describe, expect, it, vi } from 'vitest'
import type { Workspace } from '@/entities/workspace/workspace'

function workspace(id: string, changes: Partial<Workspace> = {}): Workspace {
  return {
    id,
    name: id,
    slug: id,
    description: null,
    logo_url: null,
    is_personal: false,
    currency: null,
    created_by: null,
    created_at: '2026-01-01T00:00:00Z',
    role: 'member',
    ...changes,
  }
}

async function freshStore() {
  vi.resetModules()
  return (await import('./workspace')).useWorkspaceStore
}

const personal = workspace('home', { is_personal: true, role: 'owner' })
const team = workspace('team', { role: 'admin' })

describe('workspace store', () => {
  it('falls back to the personal workspace when the current one is removed, and keeps it otherwise', async () => {
    const store = await freshStore()
    store.setState({ workspaces: [personal, team], currentWorkspaceId: 'team' })
    store.getState().removeWorkspace('team')
    expect(store.getState()).toMatchObject({ currentWorkspaceId: 'home', workspaces: [personal] })

    store.setState({ workspaces: [personal, team], currentWorkspaceId: 'home' })
    store.getState().removeWorkspace('team')
    expect(store.getState().currentWorkspaceId).toBe('home')

    store.setState({ workspaces: [team], currentWorkspaceId: 'team' })
    store.getState().removeWorkspace('team')
    expect(store.getState().currentWorkspaceId).toBeNull()
  })

  it('answers role and personal questions, also without a current workspace', async () => {
    const store = await freshStore()
    store.setState({ workspaces: [personal, team], currentWorkspaceId: null })
    expect(store.getState().getCurrentRole()).toBeNull()
    expect(store.getState().isPersonalWorkspace('missing')).toBe(false)
    expect(store.getState().getPersonalWorkspace()).toEqual(personal)
    store.getState().setCurrentWorkspaceId('team')
    expect(store.getState().getCurrentRole()).toBe('admin')
    store.getState().updateWorkspace('team', { name: 'Renamed' })
    expect(store.getState().workspaces).toEqual([personal, { ...team, name: 'Renamed' }])
  })

  it('stores only the current id, restores it at start, and clears everything but the loading flag', async () => {
    let store = await freshStore()
    store.setState({ workspaces: [personal, team], isLoadingWorkspaces: true })
    store.getState().setCurrentWorkspaceId('team')
    expect(JSON.parse(localStorage.getItem('workspace-storage') ?? '')).toEqual({
      state: { currentWorkspaceId: 'team' },
      version: 0,
    })

    store = await freshStore()
    expect(store.getState()).toMatchObject({ currentWorkspaceId: 'team', workspaces: [] })

    store.setState({ workspaces: [team], isInitialized: true, error: 'x', isLoadingWorkspaces: true })
    store.getState().clearData()
    expect(store.getState()).toMatchObject({
      currentWorkspaceId: null,
      workspaces: [],
      isInitialized: false,
      error: null,
      isLoadingWorkspaces: true,
    })
  })
})
