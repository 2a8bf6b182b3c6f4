import { useMutation, useQueryClient } from '@tanstack/react-query'
import { toast } from 'sonner'
import { useTranslation } from 'react-i18next'
import { superAdminKeys } from '@/entities/super-admin/super-admin-keys'
import { backendClient } from '@/lib/backend-client'
import { errorMessage } from '@/lib/error-message'

export interface SuperAdminStatusChange {
  userId: string
  isSuperAdmin: boolean
}

export function useSetSuperAdminStatus() {
  const cache = useQueryClient()
  const { t } = useTranslation()
  return useMutation({
    mutationFn: async ({ userId, isSuperAdmin }: SuperAdminStatusChange) => {
      const { data, error } = await backendClient.rpc('set_super_admin_status', {
        p_user_id: userId,
        p_is_super_admin: isSuperAdmin,
      })
      if (error) throw error
      return data
    },
    onSuccess: async (_data, { isSuperAdmin }) => {
      await Promise.all([
        cache.invalidateQueries({ queryKey: superAdminKeys.usersPages() }),
        cache.invalidateQueries({ queryKey: superAdminKeys.platformStats() }),
      ])
      toast.success(isSuperAdmin ? t('admin.users.promoted') : t('admin.users.demoted'))
    },
    onError: (error) => {
      console.error('Failed to update super admin status:', error)
      toast.error(t('admin.users.statusFailed'), { description: errorMessage(error) || t('admin.tryAgain') })
    },
  })
}

export function useDeleteUserAdmin() {
  const cache = useQueryClient()
  const { t } = useTranslation()
  return useMutation({
    mutationFn: async (userId: string) => {
      const { error } = await backendClient.rpc('delete_user_admin', { p_target_user_id: userId })
      if (error) throw error
    },
    onSuccess: async () => {
      await cache.invalidateQueries({ queryKey: superAdminKeys.all })
      toast.success(t('admin.users.deleted'))
    },
    onError: (error) => {
      console.error('Failed to delete user:', error)
      toast.error(t('admin.users.deleteFailed'), { description: errorMessage(error) || t('admin.tryAgain') })
    },
  })
}
