import { describe, expect, test } from 'vitest'
import { validateUsername } from './username-rule'

describe('the username rule', () => {
  test.each([
    { username: '', error: null },
    { username: 'ab', error: 'account.usernameMinLength' },
    { username: 'a b', error: 'account.usernameNoSpaces' },
    { username: 'ada lovelace', error: 'account.usernameNoSpaces' },
    { username: 'ada-l', error: 'account.usernameInvalidChars' },
    { username: 'adé', error: 'account.usernameInvalidChars' },
    { username: 'Ada_42', error: null },
    { username: '___', error: null },
  ])('"$username": $error', ({ username, error }) => {
    expect(validateUsername(username)).toBe(error)
  })
})
