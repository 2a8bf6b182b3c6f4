import { useQuery } from '@tanstack/react-query'
import { useEffect } from 'react'
import { useWorkspaceStore } from '@/stores/workspace'
import { pickCurrentWorkspaceId } from './workspace-list'
import { workspaceQueries } from './workspace-queries'
import { useUserId } from '@/stores/signed-in-user'

/** The user's workspaces with their role; keeps the store's list and current workspace in step. */
export function useWorkspaces() {
  const query = useQuery(workspaceQueries.list(useUserId()))
  const currentId = useWorkspaceStore((state) => state.currentWorkspaceId)
  const { isLoading, data } = query

  useEffect(() => {
    useWorkspaceStore.getState().setIsLoadingWorkspaces(isLoading)
  }, [isLoading])

  useEffect(() => {
    if (!data) return
    const store = useWorkspaceStore.getState()
    store.setWorkspaces(data)
    const next = pickCurrentWorkspaceId(data, store.currentWorkspaceId)
    if (next !== store.currentWorkspaceId) store.setCurrentWorkspaceId(next)
    store.setIsInitialized(true)
  }, [data, currentId])

  return query
}

export function useWorkspaceBySlug(slug: string | undefined) {
  return useQuery(workspaceQueries.bySlug(useUserId(), slug))
}

export function useSlugAvailability(slug: string) {
  return useQuery(workspaceQueries.slugAvailability(useUserId(), slug))
}

export function useMyProfile() {
  return useQuery(workspaceQueries.myProfile(useUserId()))
}
