import type { translation } from '@/locales/en/translation'

type AccountText = keyof typeof translation.account

/** What is wrong with a username, as a text key; null when it may be saved (empty removes it). */
export function validateUsername(username: string): `account.${AccountText}` | null {
  if (username === '') return null
  if (username.length < 3) return 'account.usernameMinLength'
  if (/\s/.test(username)) return 'account.usernameNoSpaces'
  if (/^[a-zA-Z0-9_]+$/.test(username)) return null
  return 'account.usernameInvalidChars'
}
