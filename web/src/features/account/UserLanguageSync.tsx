import { useUserLanguageSync } from './useUserLanguageSync'

/** Applies the signed-in user's profile language; renders nothing. */
export function UserLanguageSync() {
  useUserLanguageSync()
  return null
}
