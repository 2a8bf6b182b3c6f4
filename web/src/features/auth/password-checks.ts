export const PASSWORD_MIN_LENGTH = 6

/** The first problem of a sign-up or new-password entry, as a translation key, or null. */
export function signUpCheck(email: string, password: string, confirmation: string): string | null {
  if (!email || !password || !confirmation) return 'auth.allFieldsRequired'
  if (password.length < PASSWORD_MIN_LENGTH) return 'auth.passwordMinLength'
  if (password !== confirmation) return 'auth.passwordsDoNotMatch'
  return null
}
