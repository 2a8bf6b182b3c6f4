import { useAuthStore } from '@/stores/auth-store'

/** The signed-in user's id, or the caller's own error when nobody is signed in. */
export function signedInUserId(message = 'User not authenticated'): string {
  const id = useAuthStore.getState().user?.id
  if (!id) throw new Error(message)
  return id
}

/** The signed-in user's id as a component sees it, undefined while nobody is signed in. */
export function useUserId(): string | undefined {
  return useAuthStore((state) => state.user?.id)
}
