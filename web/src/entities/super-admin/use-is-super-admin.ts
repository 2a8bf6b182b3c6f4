import { queryOptions, useQuery } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import { useUserId } from '@/stores/signed-in-user'
import { superAdminKeys } from './super-admin-keys'

const FIVE_MINUTES = 300_000

/**
 * Whether the signed-in user holds the platform flag. Only decides what is shown: every
 * administration procedure checks the caller again on the server.
 */
export function superAdminStatusQuery(userId: string | undefined) {
  return queryOptions({
    queryKey: superAdminKeys.status(),
    queryFn: async (): Promise<boolean> => {
      if (!userId) return false
      const { data, error } = await backendClient
        .from('kb_profiles')
        .select('is_super_admin')
        .eq('id', userId)
        .single()
      if (error) {
        console.error('Error checking super admin status:', error)
        return false
      }
      return data.is_super_admin === true
    },
    enabled: !!userId,
    staleTime: FIVE_MINUTES,
  })
}

export function useIsSuperAdmin() {
  return useQuery(superAdminStatusQuery(useUserId()))
}
