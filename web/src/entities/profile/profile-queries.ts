import { queryOptions, useQuery } from '@tanstack/react-query'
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
