// @vitest-environment node
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest'
import type { ShellInternals } from '@/shell/bridge'
import { startLocalBackend, type LocalBackend } from '@/test/local-backend'

const ORIGIN = 'http://127.0.0.1:5173'
let local: LocalBackend

beforeAll(async () => {
  local = await startLocalBackend()
})

afterAll(async () => {
  await local?.stop()
})

interface PageWindow {
  location: { origin: string }
  __SHELL_INTERNALS__?: ShellInternals
}

/** A fresh store and backend client, as on a newly loaded page. */
async function freshStore(page: PageWindow = { location: { origin: ORIGIN } }, backend = local.backend) {
  vi.resetModules()
  vi.stubGlobal('window', page)
  vi.stubEnv('VITE_BACKEND_URL', backend.url)
  vi.stubEnv('VITE_PUBLISHABLE_KEY', backend.publishableKey)
  const { useAuthStore } = await import('./auth-store')
  const { backendClient } = await import('@/lib/backend-client')
  return { useAuthStore, backendClient }
}

let counter = 0
const newEmail = () => `person${Date.now()}${counter++}@example.com`

beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => {})
})

describe('password sign-in and sign-out', () => {
  it('signs in, reports the user and signs out again', async () => {
    const email = newEmail()
    await local.backend.createUser({ email, password: 'correct horse' })
    const { useAuthStore } = await freshStore()

    await useAuthStore.getState().signIn(email, 'correct horse')
    expect(useAuthStore.getState()).toMatchObject({ loading: false, error: null })
    expect(useAuthStore.getState().user?.email).toBe(email)

    await useAuthStore.getState().signOut()
    expect(useAuthStore.getState()).toMatchObject({ user: null, loading: false })
  })

  it('keeps the service message for a wrong password and raises', async () => {
    const email = newEmail()
    await local.backend.createUser({ email, password: 'correct horse' })
    const { useAuthStore } = await freshStore()

    await expect(useAuthStore.getState().signIn(email, 'wrong horse')).rejects.toThrow(
      'Invalid login credentials',
    )
    const state = useAuthStore.getState()
    expect(state).toMatchObject({ user: null, loading: false, error: 'Invalid login credentials' })
    expect(console.error).toHaveBeenCalledWith('Sign in error:', expect.anything())
  })
})

describe('sign-up', () => {
  it('leaves the user signed out while the address needs confirming', async () => {
    const email = newEmail()
    const { useAuthStore } = await freshStore()
    await useAuthStore.getState().signUp(email, 'secret123')
    expect(useAuthStore.getState()).toMatchObject({ user: null, loading: false, error: null })
    expect((await local.backend.mailbox(email)).length).toBeGreaterThan(0)
  })

  it('signs in at once when the service needs no confirmation', async () => {
    const autoconfirm = await local.another({ mailerAutoconfirm: true })
    const email = newEmail()
    const { useAuthStore } = await freshStore(undefined, autoconfirm)
    await useAuthStore.getState().signUp(email, 'secret123')
    expect(useAuthStore.getState()).toMatchObject({ loading: false, error: null })
    expect(useAuthStore.getState().user?.email).toBe(email)
  })
})

describe('failures without a message', () => {
  it.each([
    ['signInWithOtp', 'signInWithMagicLink', 'Failed to send magic link'],
    ['resetPasswordForEmail', 'resetPassword', 'Failed to send reset password email'],
    ['signUp', 'signUp', 'Failed to sign up'],
  ] as const)('%s failing silently gives the fixed text', async (call, action, text) => {
    const { useAuthStore, backendClient } = await freshStore()
    const failure = { message: '', name: 'AuthError', status: 500 }
    vi.spyOn(backendClient.auth, call).mockResolvedValue({
      data: { user: null, session: null },
      error: failure,
    } as never)
    await expect(useAuthStore.getState()[action]('someone@example.com', 'secret123')).rejects.toBe(failure)
    expect(useAuthStore.getState().error).toBe(text)
  })
})

describe('e-mail links', () => {
  it('sends sign-in and reset links back to the page without touching loading', async () => {
    const email = newEmail()
    await local.backend.createUser({ email, password: 'secret123' })
    const { useAuthStore } = await freshStore()
    useAuthStore.setState({ loading: false })

    await useAuthStore.getState().signInWithMagicLink(email)
    await useAuthStore.getState().resetPassword(email)
    expect(useAuthStore.getState()).toMatchObject({ loading: false, error: null })

    const mail = await local.backend.mailbox(email)
    expect(mail).toHaveLength(2)
    for (const message of mail) {
      expect(message.actionUrl?.startsWith(`${ORIGIN}/auth/confirm?`), message.kind).toBe(true)
    }
  })

  it('raises and records the service error for an unusable address', async () => {
    const { useAuthStore } = await freshStore()
    const invalid = 'Unable to validate email address: invalid format'
    await expect(useAuthStore.getState().signInWithMagicLink('not-an-address')).rejects.toThrow(invalid)
    expect(useAuthStore.getState().error).toBe(invalid)
    expect(console.error).toHaveBeenCalledWith('Magic link error:', expect.anything())
  })
})

describe('new password', () => {
  it('sets a new password on the signed-in session', async () => {
    const email = newEmail()
    await local.backend.createUser({ email, password: 'old secret' })
    const { useAuthStore } = await freshStore()
    await useAuthStore.getState().signIn(email, 'old secret')
    await useAuthStore.getState().updatePassword('new secret')
    expect(useAuthStore.getState()).toMatchObject({ loading: false, error: null })

    const again = await freshStore()
    await again.useAuthStore.getState().signIn(email, 'new secret')
    expect(again.useAuthStore.getState().user?.email).toBe(email)
  })

  it('fails with the fixed text or the service message when nobody is signed in', async () => {
    const { useAuthStore } = await freshStore()
    await expect(useAuthStore.getState().updatePassword('new secret')).rejects.toThrow(/session missing/i)
    expect(useAuthStore.getState()).toMatchObject({ loading: false })
    expect(useAuthStore.getState().error).toMatch(/session missing/i)
  })
})

describe('session restore and the auth-state subscription', () => {
  it('reads no session when signed out, then follows sign-in and sign-out', async () => {
    const email = newEmail()
    await local.backend.createUser({ email, password: 'secret123' })
    const { useAuthStore, backendClient } = await freshStore()

    await useAuthStore.getState().initializeAuth()
    expect(useAuthStore.getState()).toMatchObject({
      user: null,
      loading: false,
      _authListenerInitialized: true,
    })

    await backendClient.auth.signInWithPassword({ email, password: 'secret123' })
    await vi.waitFor(() => expect(useAuthStore.getState().user?.email).toBe(email), { timeout: 15_000 })

    await backendClient.auth.signOut()
    await vi.waitFor(() => expect(useAuthStore.getState().user).toBeNull(), { timeout: 15_000 })
  })

  it('subscribes once however often it is called', async () => {
    const { useAuthStore, backendClient } = await freshStore()
    const subscribe = vi.spyOn(backendClient.auth, 'onAuthStateChange')
    await useAuthStore.getState().initializeAuth()
    await useAuthStore.getState().initializeAuth()
    expect(subscribe).toHaveBeenCalledTimes(1)
  })
})

describe('Google sign-in', () => {
  it('in a browser hands the page to the provider and stays loading', async () => {
    const { useAuthStore, backendClient } = await freshStore()
    const oauth = vi.spyOn(backendClient.auth, 'signInWithOAuth')
    await useAuthStore.getState().signInWithGoogle()
    expect(oauth).toHaveBeenCalledWith({
      provider: 'google',
      options: { redirectTo: `${ORIGIN}/auth/callback` },
    })
    expect(useAuthStore.getState()).toMatchObject({ loading: true, error: null })
  })

  it('inside the shell opens the provider address in the system browser and stops loading', async () => {
    const invoke = vi.fn(async () => null)
    const shellWindow: PageWindow = {
      location: { origin: 'tarmelo-app://localhost' },
      __SHELL_INTERNALS__: { invoke, transformCallback: () => 1 },
    }
    const { useAuthStore } = await freshStore(shellWindow)
    await useAuthStore.getState().signInWithGoogle()

    expect(useAuthStore.getState()).toMatchObject({ loading: false, error: null })
    expect(invoke).toHaveBeenCalledTimes(1)
    const [command, args] = invoke.mock.calls[0] as unknown as [string, { path: string }]
    expect(command).toBe('plugin:shell|open')
    expect(Object.keys(args)).toEqual(['path'])
    const address = new URL(args.path)
    expect(address.origin + address.pathname).toBe(`${local.backend.url}/auth/v1/authorize`)
    expect(address.searchParams.get('provider')).toBe('google')
    expect(address.searchParams.get('redirect_to')).toBe('tarmelo://auth/callback')
  })

  it('records the failure without raising when the address cannot be opened', async () => {
    const invoke = vi.fn(async () => {
      throw new Error('Command plugin:shell|open not allowed by ACL')
    })
    const { useAuthStore } = await freshStore({
      location: { origin: 'tarmelo-app://localhost' },
      __SHELL_INTERNALS__: { invoke, transformCallback: () => 1 },
    })
    await expect(useAuthStore.getState().signInWithGoogle()).resolves.toBeUndefined()
    expect(useAuthStore.getState()).toMatchObject({
      loading: false,
      error: 'Command plugin:shell|open not allowed by ACL',
    })
    expect(console.error).toHaveBeenCalledWith('Google sign in error:', expect.any(Error))
  })
})
