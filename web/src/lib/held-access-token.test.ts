import type { AuthChangeEvent, Session } from '@supabase/auth-js'
import { describe, expect, it, vi } from 'vitest'
import { heldAccessToken } from './held-access-token'

const NOW = 1_800_000_000_000

function session(token: string, secondsLeft: number): Session {
  return { access_token: token, expires_at: NOW / 1000 + secondsLeft } as Session
}

/** An auth client whose reported session the test sets, and whose own answer is `stored`. */
function client(stored: Session | null) {
  let report: (event: AuthChangeEvent, session: Session | null) => void = () => {}
  const auth = {
    onAuthStateChange: vi.fn((callback: typeof report) => {
      report = callback
      return { data: { subscription: { id: '1', callback, unsubscribe: () => {} } } }
    }),
    getSession: vi.fn(async () => ({ data: { session: stored }, error: null })),
  }
  const { token, current } = heldAccessToken(auth as never, () => NOW)
  return {
    auth,
    token,
    current,
    report: (event: AuthChangeEvent, value: Session | null) => report(event, value),
  }
}

describe('the token requests are signed with', () => {
  it('is the reported session’s while it is fresh, without asking the client', async () => {
    const { auth, token, current, report } = client(session('stored', 3600))
    report('INITIAL_SESSION', session('held', 3600))
    expect(await token()).toBe('held')
    report('TOKEN_REFRESHED', session('refreshed', 3600))
    expect(await token()).toBe('refreshed')
    expect(current()).toBe('refreshed')
    expect(auth.getSession).not.toHaveBeenCalled()
  })

  it.each([
    { name: 'before any session is reported', reported: undefined },
    { name: 'when the reported one is about to end', reported: session('old', 60) },
    { name: 'after a sign-out', reported: null },
  ])('is the client’s own answer $name', async ({ reported }) => {
    const { auth, token, report } = client(session('stored', 3600))
    if (reported !== undefined) report(reported ? 'SIGNED_IN' : 'SIGNED_OUT', reported)
    expect(await token()).toBe('stored')
    expect(auth.getSession).toHaveBeenCalledOnce()
  })

  it('is none when the client has no session either', async () => {
    const { token, current, report } = client(null)
    report('SIGNED_OUT', null)
    expect(await token()).toBeNull()
    expect(current()).toBeNull()
  })
})
