import { act, screen, waitFor } from '@testing-library/react'
import userEvent from '@testing-library/user-event'
import { afterEach, describe, expect, it, vi } from 'vitest'
import { BACKEND_SESSION_STORAGE_KEY } from '@/lib/backend-settings'
import { useAuthStore } from '@/stores/auth-store'
import { dropEarlySignIn, earlySignInShown, showEarlySignIn } from './early-sign-in'
import { dropStaticSignIn } from './static-sign-in'

// The page as the pre-paint script leaves it on a signed-out start: the static screen, typed into,
// before the hidden root.
function pageWithStaticScreen(): void {
  document.body.innerHTML = `
    <div data-static-sign-in><form>
      <input id="email" type="email" value="ada@example.com" /><input id="password" type="password" value="secret-1" />
    </form></div>
    <div id="root" hidden></div>`
}

const appRoot = () => document.getElementById('root')!

afterEach(() => {
  act(() => dropEarlySignIn())
  document.body.innerHTML = ''
})

describe('the sign-in screen drawn before the app has loaded', () => {
  it('takes over what was typed on the static screen and signs in with it, the app root staying hidden', async () => {
    pageWithStaticScreen()
    const signIn = vi.fn(async () => {})
    useAuthStore.setState({ signIn })
    showEarlySignIn()

    const email = await screen.findByLabelText('Email')
    expect(email).toHaveValue('ada@example.com')
    expect(document.querySelector('[data-static-sign-in]')).toBeNull()
    // The static screen's own hand-over leaves the root to the early screen.
    dropStaticSignIn()
    expect(appRoot().hidden).toBe(true)

    await userEvent.click(screen.getByRole('button', { name: 'Sign In' }))
    expect(signIn).toHaveBeenCalledWith('ada@example.com', 'secret-1')

    act(() => dropEarlySignIn())
    expect(earlySignInShown()).toBe(false)
    expect(document.querySelector('[data-early-sign-in]')).toBeNull()
    expect(appRoot().hidden).toBe(false)
  })

  it('lets the form take input at once and while the app reads the stored session', async () => {
    document.body.innerHTML = '<div id="root"></div>'
    useAuthStore.setState({ loading: true })
    showEarlySignIn()
    await waitFor(() => expect(screen.getByLabelText('Password')).toBeEnabled())

    const read = useAuthStore.getState().initializeAuth()
    expect(useAuthStore.getState().loading).toBe(false)
    await act(() => read)
    expect(screen.getByLabelText('Password')).toBeEnabled()
  })

  it('is not drawn on a start with a stored session', () => {
    document.body.innerHTML = '<div id="root"></div>'
    localStorage.setItem(BACKEND_SESSION_STORAGE_KEY, '{"access_token":"a"}')
    showEarlySignIn()
    expect(earlySignInShown()).toBe(false)
    expect(appRoot().hidden).toBe(false)
  })
})
