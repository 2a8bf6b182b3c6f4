import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query'
import { useEffect } from 'react'
import { backendClient } from '@/lib/backend-client'
import { isLanguageCode, type LanguageCode } from '@/lib/languages'
import { useLanguageStore } from '@/stores/language-store'
import { useUserId } from '@/stores/signed-in-user'

export const userLanguageKey = (userId: string | undefined) => ['user-language', userId] as const

/** Keeps the interface language in step with the signed-in user's profile. */
export function useUserLanguageSync() {
  const userId = useUserId()
  const setLanguage = useLanguageStore((state) => state.setLanguage)
  const queryClient = useQueryClient()

  const query = useQuery({
    queryKey: userLanguageKey(userId),
    enabled: Boolean(userId),
    staleTime: Infinity,
    queryFn: async (): Promise<string | null> => {
      if (!userId) return null
      const { data, error } = await backendClient
        .from('kb_profiles')
        .select('language')
        .eq('id', userId)
        .single()
      if (error) throw error
      return data.language
    },
  })

  const profileLanguage = query.data
  const queryLoading = query.isLoading
  useEffect(() => {
    if (!queryLoading && isLanguageCode(profileLanguage)) setLanguage(profileLanguage)
  }, [profileLanguage, queryLoading, setLanguage])

  const mutation = useMutation({
    mutationFn: async (language: LanguageCode) => {
      if (!userId) throw new Error('User not authenticated')
      const { error } = await backendClient
        .from('kb_profiles')
        .update({ language, updated_at: new Date().toISOString() })
        .eq('id', userId)
      if (error) throw error
      return { userId, language }
    },
    onSuccess: ({ userId: savedFor, language }) => {
      setLanguage(language)
      queryClient.setQueryData(userLanguageKey(savedFor), language)
    },
  })

  const { mutate } = mutation
  const updateLanguage = (language: LanguageCode) => {
    setLanguage(language)
    if (userId) mutate(language)
  }

  return {
    isLoading: query.isLoading,
    isSaving: mutation.isPending,
    updateLanguage,
    error: mutation.error,
  }
}
