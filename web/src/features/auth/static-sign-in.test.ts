import { describe, expect, it } from 'vitest'
import { BACKEND_SESSION_STORAGE_KEY } from '@/lib/backend-settings'
import { showsSignInAtStart } from './static-sign-in'

function storage(items: Record<string, string> = {}): Storage {
  const map = new Map(Object.entries(items))
  return { getItem: (key: string) => map.get(key) ?? null } as Storage
}

describe('which starts show the sign-in screen before the app has run', () => {
  it.each([
    { name: 'the start page', address: { pathname: '/' }, shows: true },
    {
      name: 'a workspace page',
      address: { pathname: '/acme/flow/1/kanban', search: '?highlightTask=2' },
      shows: true,
    },
    { name: 'an invitation link', address: { pathname: '/invite/token-1' }, shows: true },
    { name: 'a stored session', address: { pathname: '/' }, session: true, shows: false },
    { name: 'the sign-in callback page', address: { pathname: '/auth/callback' }, shows: false },
    {
      name: 'the confirmation page',
      address: { pathname: '/auth/confirm', search: '?token_hash=x' },
      shows: false,
    },
    {
      name: 'a session in the fragment',
      address: { pathname: '/', hash: '#access_token=a&refresh_token=b' },
      shows: false,
    },
    {
      name: 'a provider error in the query',
      address: { pathname: '/', search: '?error_description=denied' },
      shows: false,
    },
  ])('$name', ({ address, session, shows }) => {
    const items = session ? { [BACKEND_SESSION_STORAGE_KEY]: '{"access_token":"a"}' } : {}
    expect(showsSignInAtStart({ search: '', hash: '', ...address }, storage(items))).toBe(shows)
  })
})
