import { afterEach, describe, expect, it, vi } from 'vitest'
import { canAdvance, type LinkPhase } from './link-phase'
import { captureLinkAddress, presentValue, takeCapturedLink } from './link-address'
import { useLinkRunStore, RUN_RELEASE_DELAY_MS } from './link-run-store'
import { consumePendingSignIn, markSignInPending, PENDING_SIGN_IN_LIFETIME_MS } from './pending-sign-in'
import { signUpCheck } from './password-checks'

afterEach(() => vi.useRealTimers())

describe('pending sign-in marker', () => {
  it.each([
    ['just started', 0, true],
    ['at the end of its lifetime', PENDING_SIGN_IN_LIFETIME_MS, true],
    ['expired', PENDING_SIGN_IN_LIFETIME_MS + 1, false],
    ['from the future (clock moved back)', -1, false],
  ])('%s', (_name, age, accepted) => {
    markSignInPending(1_000_000)
    expect(consumePendingSignIn(1_000_000 + age)).toBe(accepted)
  })

  it('is used up by the first check and absent without a start', () => {
    expect(consumePendingSignIn()).toBe(false)
    markSignInPending()
    expect(consumePendingSignIn()).toBe(true)
    expect(consumePendingSignIn()).toBe(false)
  })
})

describe('link phases', () => {
  const phases: LinkPhase[] = ['loading', 'success', 'error', 'recovery']
  it('move only from loading to an end phase', () => {
    for (const from of phases)
      for (const to of phases) expect(canAdvance(from, to)).toBe(from === 'loading' && to !== 'loading')
  })

  it('a run keeps its end phase and survives a remount, and is let go once no page shows it', () => {
    vi.useFakeTimers()
    const store = useLinkRunStore.getState()
    const detach = store.attach('/auth/confirm')
    const id = store.start('/auth/confirm')
    store.advance('/auth/confirm', id, 'recovery')
    store.advance('/auth/confirm', id, 'error', 'late')
    expect(useLinkRunStore.getState().runs['/auth/confirm']).toMatchObject({
      phase: 'recovery',
      errorText: null,
    })

    detach()
    const detachAgain = useLinkRunStore.getState().attach('/auth/confirm')
    vi.advanceTimersByTime(RUN_RELEASE_DELAY_MS)
    expect(useLinkRunStore.getState().runs['/auth/confirm']?.id).toBe(id)

    detachAgain()
    vi.advanceTimersByTime(RUN_RELEASE_DELAY_MS)
    expect(useLinkRunStore.getState().runs['/auth/confirm']).toBeUndefined()
  })
})

describe('link address', () => {
  it('takes the link out of the address and hands it out once to its own page', () => {
    const replaced: string[] = []
    const history = {
      state: null,
      replaceState: (_s: unknown, _t: string, url: string) => replaced.push(url),
    }
    const location = {
      pathname: '/auth/callback',
      search: '?code=abc',
      hash: '#access_token=t&refresh_token=r',
    }
    captureLinkAddress(location as Location, history as unknown as History)
    expect(replaced).toEqual(['/auth/callback'])
    expect(takeCapturedLink('/auth/confirm')).toBeNull()
    const link = takeCapturedLink('/auth/callback')
    expect(link?.fragment.get('access_token')).toBe('t')
    expect(link?.query.get('code')).toBe('abc')
    expect(takeCapturedLink('/auth/callback')).toBeNull()
  })

  it('leaves other pages alone', () => {
    const history = { state: null, replaceState: vi.fn() }
    captureLinkAddress(
      { pathname: '/acme', search: '?x=1', hash: '#y' } as Location,
      history as unknown as History,
    )
    expect(history.replaceState).not.toHaveBeenCalled()
  })

  it.each([
    [undefined, false, null],
    ['', false, null],
    ['null', false, 'null'],
    ['null', true, null],
    ['abc', true, 'abc'],
  ])('presentValue(%j, nullTextIsNone=%s) is %j', (value, nullTextIsNone, expected) => {
    expect(presentValue(value, nullTextIsNone)).toBe(expected)
  })
})

describe('sign-up checks', () => {
  it.each([
    ['', 'secret', 'secret', 'auth.allFieldsRequired'],
    ['a@b.c', '12345', '12345', 'auth.passwordMinLength'],
    ['a@b.c', '123456', '123457', 'auth.passwordsDoNotMatch'],
    ['a@b.c', '123456', '123456', null],
  ])('%j / %j / %j', (email, password, confirmation, expected) => {
    expect(signUpCheck(email, password, confirmation)).toBe(expected)
  })
})
