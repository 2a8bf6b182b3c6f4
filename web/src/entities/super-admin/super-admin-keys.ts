/** Every cache key of the administration area; invalidation matches by prefix. */
export const superAdminKeys = {
  all: ['superAdmin'] as const,
  status: () => ['superAdmin', 'status'] as const,
  platformStats: () => ['superAdmin', 'platformStats'] as const,
  growthStats: (days: number) => ['superAdmin', 'growthStats', days] as const,
  usersPages: () => ['superAdmin', 'users'] as const,
  users: (page: number, search: string | undefined) => ['superAdmin', 'users', page, search ?? ''] as const,
  usersCount: (search: string | undefined) => ['superAdmin', 'usersCount', search ?? ''] as const,
}
