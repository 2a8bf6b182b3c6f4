import { queryOptions, useQuery } from '@tanstack/react-query'
import { superAdminKeys } from '@/entities/super-admin/super-admin-keys'
import { useIsSuperAdmin } from '@/entities/super-admin/use-is-super-admin'
import { backendClient } from '@/lib/backend-client'
import { ADMIN_USERS_PAGE_SIZE } from './admin-format'
import type { AdminUserRow, GrowthStats, PlatformStats } from './admin-types'

const TWO_MINUTES = 120_000
const FIVE_MINUTES = 300_000

const searchArgument = (search: string | undefined) => (search ? search : null)

export function platformStatsQuery() {
  return queryOptions({
    queryKey: superAdminKeys.platformStats(),
    queryFn: async (): Promise<PlatformStats> => {
      const { data, error } = await backendClient.rpc('get_platform_stats')
      if (error) {
        console.error('Error fetching platform stats:', error)
        throw error
      }
      return data as unknown as PlatformStats
    },
    staleTime: TWO_MINUTES,
  })
}

export function growthStatsQuery(days: number) {
  return queryOptions({
    queryKey: superAdminKeys.growthStats(days),
    queryFn: async (): Promise<GrowthStats> => {
      const { data, error } = await backendClient.rpc('get_growth_stats', { p_days: days })
      if (error) {
        console.error('Error fetching growth stats:', error)
        throw error
      }
      return data as unknown as GrowthStats
    },
    staleTime: FIVE_MINUTES,
  })
}

export function adminUsersQuery(page: number, search: string | undefined) {
  return queryOptions({
    queryKey: superAdminKeys.users(page, search),
    queryFn: async (): Promise<AdminUserRow[]> => {
      const { data, error } = await backendClient.rpc('get_all_users_admin', {
        p_limit: ADMIN_USERS_PAGE_SIZE,
        p_offset: (page - 1) * ADMIN_USERS_PAGE_SIZE,
        // The generated type has no null for an optional argument; the procedure reads null as no search.
        p_search: searchArgument(search) as string,
      })
      if (error) {
        console.error('Error fetching admin users:', error)
        throw error
      }
      return data as AdminUserRow[]
    },
  })
}

export function adminUsersCountQuery(search: string | undefined) {
  return queryOptions({
    queryKey: superAdminKeys.usersCount(search),
    queryFn: async (): Promise<number> => {
      const { data, error } = await backendClient.rpc('get_users_count_admin', {
        p_search: searchArgument(search) as string,
      })
      if (error) {
        console.error('Error fetching users count:', error)
        throw error
      }
      return Number(data)
    },
  })
}

// The area's reads wait for the flag: nobody else would get anything but a refusal.
function useWhileSuperAdmin() {
  return useIsSuperAdmin().data === true
}

export function usePlatformStats() {
  return useQuery({ ...platformStatsQuery(), enabled: useWhileSuperAdmin() })
}

export function useGrowthStats(days = 30) {
  return useQuery({ ...growthStatsQuery(days), enabled: useWhileSuperAdmin() })
}

export function useAdminUsers(page = 1, search?: string) {
  return useQuery({ ...adminUsersQuery(page, search), enabled: useWhileSuperAdmin() })
}

export function useAdminUsersCount(search?: string) {
  return useQuery({ ...adminUsersCountQuery(search), enabled: useWhileSuperAdmin() })
}
