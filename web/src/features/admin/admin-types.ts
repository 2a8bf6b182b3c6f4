import type { Database } from '@/lib/database.types'

/** What get_platform_stats answers. */
export interface PlatformStats {
  total_users: number
  super_admin_count: number
  total_workspaces: number
  personal_workspaces: number
  team_workspaces: number
  total_tasks: number
  total_flows: number
  total_time_logged_seconds: number
  total_time_entries: number
  users_last_24h: number
  users_last_7d: number
  users_last_30d: number
  total_channels: number
  total_messages: number
}

export interface GrowthPoint {
  /** The day as "YYYY-MM-DD" (UTC). */
  date: string
  cumulative: number
}

/** What get_growth_stats answers: one point per day, oldest first. */
export interface GrowthStats {
  user_growth: GrowthPoint[]
  workspace_growth: GrowthPoint[]
}

type UserRowFromBackend = Database['public']['Functions']['get_all_users_admin']['Returns'][number]

/** One row of get_all_users_admin; the procedure never leaves these out. */
export type AdminUserRow = Omit<
  UserRowFromBackend,
  'id' | 'is_super_admin' | 'workspace_count' | 'total_time_logged'
> & {
  id: string
  is_super_admin: boolean
  workspace_count: number
  total_time_logged: number
}
