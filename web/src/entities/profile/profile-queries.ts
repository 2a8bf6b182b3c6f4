import { queryOptions, useQuery, type QueryClient } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import type { Profile } from '@/entities/profile/profile'
import { useUserId } from '@/stores/signed-in-user'

export const profileKeys = {
  all: ['kb_profile'] as const,
  user: (userId: string | undefined) => ['kb_profile', userId ?? ''] as const,
}

export function userProfileQuery(userId: string | undefined) {
  return queryOptions({
    queryKey: profileKeys.user(userId),
    queryFn: async (): Promise<Profile> => {
      if (!userId) throw new Error('User not authenticated')
      const { data, error } = await backendClient.from('kb_profiles').select('*').eq('id', userId).single()
      if (error) throw error
      return data as Profile
    },
    enabled: !!userId,
  })
}

/** The signed-in user's profile row. */
export function useUserProfile() {
  return useQuery(userProfileQuery(useUserId()))
}

/**
 * Reads that show the signed-in user's name or picture: their profile row (here and under the key
 * the workspace area names `profile`) and the member lists that carry it.
 */
export function refreshProfileReads(cache: QueryClient): void {
  void cache.invalidateQueries({ queryKey: profileKeys.all })
  void cache.invalidateQueries({ queryKey: ['profile'] })
  void cache.invalidateQueries({
    predicate: (query) => query.queryKey[0] === 'workspaces' && query.queryKey[2] === 'members',
  })
}
