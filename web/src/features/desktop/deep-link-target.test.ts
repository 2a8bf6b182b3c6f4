import { describe, expect, it } from 'vitest'
import { deepLinkTarget, type DeepLinkTarget } from './deep-link-target'

const route = (path: string, search: Record<string, string>): DeepLinkTarget =>
  ({ kind: 'route', path, search }) as DeepLinkTarget

describe('deep link mapping', () => {
  it.each<[string, string, DeepLinkTarget]>([
    ['a code in the query', 'tarmelo://auth/callback?code=abc', route('/auth/callback', { code: 'abc' })],
    [
      'a confirmation link in the query form the outbox sends',
      'tarmelo://auth/confirm?token_hash=h1&type=magiclink',
      route('/auth/confirm', { token_hash: 'h1', type: 'magiclink' }),
    ],
    [
      'the fragment form the sign-in service returns, with type carried',
      'tarmelo://auth/confirm#access_token=at&refresh_token=rt&token_type=bearer&expires_in=3600&expires_at=99&type=recovery',
      route('/auth/confirm', {
        access_token: 'at',
        refresh_token: 'rt',
        token_type: 'bearer',
        expires_in: '3600',
        type: 'recovery',
      }),
    ],
    [
      'a fragment error over the query one, an empty fragment value leaving the query value',
      'tarmelo://auth/callback?error=q&error_description=from-query#error=f&error_description=',
      route('/auth/callback', { error: 'f', error_description: 'from-query' }),
    ],
    [
      'the last of a repeated query field',
      'tarmelo://auth/callback?code=1&code=2',
      route('/auth/callback', { code: '2' }),
    ],
    [
      'capitals in scheme and host, a trailing slash',
      'TARMELO://Auth/callback/?code=x',
      route('/auth/callback', { code: 'x' }),
    ],
    [
      'percent escapes decoded in values',
      'tarmelo://auth/callback?error_description=a%20b%26c',
      route('/auth/callback', { error_description: 'a b&c' }),
    ],
    ['no query at all', 'tarmelo://auth/confirm', route('/auth/confirm', {})],
    ['another page of ours', 'tarmelo://workspace/settings?x=1', { kind: 'unknown-target' }],
    ['a longer path under a target', 'tarmelo://auth/callback/extra?code=1', { kind: 'unknown-target' }],
    ['the target spelt as host only', 'tarmelo://auth?code=1', { kind: 'unknown-target' }],
    ['another scheme with the same path', 'https://auth/callback?code=1', { kind: 'unknown-target' }],
    ['no scheme', 'auth/callback?code=1', { kind: 'unparsable' }],
    ['a scheme without "//"', 'tarmelo:auth/callback', { kind: 'unparsable' }],
    ['empty', '', { kind: 'unparsable' }],
  ])('%s', (_name, text, expected) => {
    expect(deepLinkTarget(text)).toEqual(expected)
  })
})
