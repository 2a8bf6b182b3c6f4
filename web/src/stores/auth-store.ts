import type { User } from '@supabase/supabase-js'
import { create } from 'zustand'
import { isDesktopShell } from '@/lib/desktop-shell'
import { errorMessage } from '@/lib/error-message'
import { runSignOutTasks } from '@/lib/sign-out-tasks'

/** The signed-in user as the authentication service reports it (the app reads `id` and `email`). */
export type AuthUser = User

interface AuthState {
  user: AuthUser | null
  loading: boolean
  error: string | null
  _authListenerInitialized: boolean
  signIn: (email: string, password: string) => Promise<void>
  signUp: (email: string, password: string) => Promise<void>
  signInWithGoogle: () => Promise<void>
  signInWithMagicLink: (email: string) => Promise<void>
  resetPassword: (email: string) => Promise<void>
  updatePassword: (password: string) => Promise<void>
  signOut: () => Promise<void>
  initializeAuth: () => Promise<void>
  clearError: () => void
}

/** Where e-mail links and the Google sign-in come back to: the app's own scheme inside the shell. */
function returnAddress(path: 'callback' | 'confirm'): string {
  return isDesktopShell() ? `tarmelo://auth/${path}` : `${window.location.origin}/auth/${path}`
}

// The session's client is loaded with the first action, so the sign-in screen can be drawn (and
// typed into) before its code has arrived.
const sessionClient = () => import('@/lib/backend-auth').then((module) => module.backendAuth)

export const useAuthStore = create<AuthState>()((set, get) => {
  /** Records a failed action: the log line, the message shown by the forms, the end of loading. */
  function fail(error: unknown, logText: string, fixedText: string, hadLoading: boolean): void {
    console.error(logText, error)
    set({ error: errorMessage(error) || fixedText, ...(hadLoading ? { loading: false } : {}) })
  }

  return {
    user: null,
    loading: true,
    error: null,
    _authListenerInitialized: false,

    signIn: async (email, password) => {
      set({ error: null, loading: true })
      try {
        const auth = await sessionClient()
        const { data, error } = await auth.signInWithPassword({ email, password })
        if (error) throw error
        set({ user: data.user, loading: false })
      } catch (error) {
        fail(error, 'Sign in error:', 'Failed to sign in', true)
        throw error
      }
    },

    signUp: async (email, password) => {
      set({ error: null, loading: true })
      try {
        const auth = await sessionClient()
        const { data, error } = await auth.signUp({ email, password })
        if (error) throw error
        // Without a session the address still needs confirming: the user stays signed out.
        set(data.session ? { user: data.user, loading: false } : { loading: false })
      } catch (error) {
        fail(error, 'Sign up error:', 'Failed to sign up', true)
        throw error
      }
    },

    signInWithGoogle: async () => {
      set({ error: null, loading: true })
      try {
        const auth = await sessionClient()
        if (isDesktopShell()) {
          const { data, error } = await auth.signInWithOAuth({
            provider: 'google',
            options: { redirectTo: returnAddress('callback'), skipBrowserRedirect: true },
          })
          if (error) throw error
          if (!data.url) throw new Error('Failed to sign in with Google')
          const { openWithSystem } = await import('@/shell/open')
          await openWithSystem(data.url)
          set({ loading: false })
        } else {
          // The library moves the page to the provider; loading lasts until the page is left.
          const { error } = await auth.signInWithOAuth({
            provider: 'google',
            options: { redirectTo: returnAddress('callback') },
          })
          if (error) throw error
        }
      } catch (error) {
        fail(error, 'Google sign in error:', 'Failed to sign in with Google', true)
      }
    },

    signInWithMagicLink: async (email) => {
      set({ error: null })
      try {
        const auth = await sessionClient()
        const { error } = await auth.signInWithOtp({
          email,
          options: { emailRedirectTo: returnAddress('confirm') },
        })
        if (error) throw error
      } catch (error) {
        fail(error, 'Magic link error:', 'Failed to send magic link', false)
        throw error
      }
    },

    resetPassword: async (email) => {
      set({ error: null })
      try {
        const auth = await sessionClient()
        const { error } = await auth.resetPasswordForEmail(email, {
          redirectTo: returnAddress('confirm'),
        })
        if (error) throw error
      } catch (error) {
        fail(error, 'Reset password error:', 'Failed to send reset password email', false)
        throw error
      }
    },

    updatePassword: async (password) => {
      set({ error: null, loading: true })
      try {
        const auth = await sessionClient()
        const { error } = await auth.updateUser({ password })
        if (error) throw error
        set({ loading: false })
      } catch (error) {
        fail(error, 'Update password error:', 'Failed to update password', true)
        throw error
      }
    },

    signOut: async () => {
      set({ error: null, loading: true })
      try {
        // Colleagues see the person leave at once: what needs the session goes first.
        await runSignOutTasks()
        const auth = await sessionClient()
        const { error } = await auth.signOut()
        if (error) throw error
        set({ user: null, loading: false })
      } catch (error) {
        fail(error, 'Sign out error:', 'Failed to sign out', true)
        throw error
      }
    },

    initializeAuth: async () => {
      // Loading is left as it is: it starts true, and a start that finds no session stored has
      // already put it down to draw the sign-in form at once.
      set({ error: null })
      try {
        const auth = await sessionClient()
        const { data, error } = await auth.getSession()
        if (error) throw error
        set({ user: data.session?.user ?? null, loading: false })
      } catch (error) {
        fail(error, 'Initialize auth error:', 'Failed to initialize authentication', true)
        set({ user: null })
      }
      if (get()._authListenerInitialized) return
      set({ _authListenerInitialized: true })
      const client = await sessionClient()
      client.onAuthStateChange((_event, session) => {
        set({ user: session?.user ?? null })
      })
    },

    clearError: () => set({ error: null }),
  }
})

let firstSessionRead: Promise<void> | null = null

/**
 * Settles once the stored session has been read into the store, reading it if nothing has yet:
 * the root layout and the routes that start their reads early wait for the same one read.
 */
export function sessionRead(): Promise<void> {
  firstSessionRead ??= useAuthStore.getState().initializeAuth()
  return firstSessionRead
}
