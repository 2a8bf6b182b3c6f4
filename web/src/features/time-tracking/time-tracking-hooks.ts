import { useQuery } from '@tanstack/react-query'
import { useAuthStore } from '@/stores/auth-store'
import { activeTimerOptions, taskTimeTotalOptions } from './time-tracking-queries'

export function useActiveTimer() {
  const userId = useAuthStore((state) => state.user?.id)
  return useQuery(activeTimerOptions(userId))
}

export function useTaskTimeTotal(taskId?: string | null) {
  return useQuery(taskTimeTotalOptions(taskId))
}
