import { Outlet, useRouter, useRouterState } from '@tanstack/react-router'
import { lazy, Suspense, useEffect, useLayoutEffect, useState } from 'react'
import { AuthScreen } from '@/features/auth/AuthScreen'
import { dropEarlySignIn, earlySignInShown, showAppRootBeside } from '@/features/auth/early-sign-in'
import { dropStaticSignIn } from '@/features/auth/static-sign-in'
import { isDesktopShell } from '@/lib/desktop-shell'
import { textsReady } from '@/lib/i18n'
import { sessionRead, useAuthStore } from '@/stores/auth-store'
import { useShortcutStore } from '@/stores/shortcut-store'
import { LoadingScreen } from './LoadingScreen'
import { signedInFrameCode } from './signed-in-frame-code'
import { queryClient } from './query-client'
import { installUserSwitchCleanup } from './user-switch-cleanup'

installUserSwitchCleanup(queryClient)

/**
 * Whether the stored session has been read once, and the texts are in the stored language (whose
 * table may still be loading); the wait screen never comes back after that.
 */
function useSessionRestored(): boolean {
  const [restored, setRestored] = useState(false)
  useEffect(() => {
    let active = true
    void Promise.all([sessionRead(), textsReady()]).finally(() => {
      if (active) setRestored(true)
    })
    return () => {
      active = false
    }
  }, [])
  return restored
}

// The signed-in frame (sidebar, header, timer, the query cache's provider) is loaded only once
// someone is signed in, so the sign-in screen does not wait for it.
// The toast area is not needed to draw the sign-in form, and is loaded once the stored session has
// been read, so its code does not compete with the form's first drawing; toasts raised before it is
// there appear once it is.
const Toaster = lazy(() => import('@/components/ui/sonner').then((module) => ({ default: module.Toaster })))

// Only the desktop shell hands the page links; a browser never loads this piece.
const DesktopShellRoot = lazy(() =>
  import('@/features/desktop/DesktopShellRoot').then((module) => ({ default: module.DesktopShellRoot })),
)

const SignedInFrame = lazy(() => signedInFrameCode().then((module) => ({ default: module.SignedInFrame })))

/** The root of every page: wait screen, sign-in screen, bare sign-in link pages, or the application. */
export function RootLayout() {
  const restored = useSessionRestored()
  const user = useAuthStore((state) => state.user)
  // The page the outlet renders, which is the one before a navigation until the navigation's page
  // is ready: choosing the frame by the address alone would put a page in a frame it does not
  // belong to for that moment.
  // Only whether it is a bare sign-in link page is taken, so a move between pages leaves the root
  // and the signed-in frame under it undrawn.
  const onAuthPage = useRouterState({
    select: (state) =>
      (state.matches[state.matches.length - 1]?.pathname ?? state.location.pathname).startsWith('/auth/'),
  })
  const shortcutsReady = useShortcutStore((state) => state.isInitialized)
  const initializeShortcuts = useShortcutStore((state) => state.initializeShortcuts)

  const userId = user?.id
  useEffect(() => {
    if (userId && !shortcutsReady) void initializeShortcuts(userId)
  }, [userId, shortcutsReady, initializeShortcuts])

  // Guards judge the signed-in user: run them again for whoever is signed in now.
  const router = useRouter()
  useEffect(() => {
    if (restored) void router.invalidate()
  }, [restored, userId, router])

  const signInShown = restored && !user && !onAuthPage
  // The page's static sign-in screen stays over the wait screen until the sign-in form takes it
  // over; any other rendering replaces it, and the early sign-in screen with it.
  useLayoutEffect(() => {
    if (!restored) return
    if (!signInShown) {
      dropEarlySignIn()
      dropStaticSignIn()
    } else showAppRootBeside()
  }, [restored, signInShown])

  let content
  if (!restored) content = <LoadingScreen />
  // The early screen, drawn before this layout's code had arrived, stays for as long as it is the
  // one to show: replacing it would lose what it shows (the form's view, what is typed, a request
  // in flight).
  else if (signInShown) content = earlySignInShown() ? null : <AuthScreen />
  else if (!user) content = <Outlet />
  else
    content = (
      <Suspense fallback={<LoadingScreen />}>
        <SignedInFrame />
      </Suspense>
    )

  // Once there, the toast area keeps its place in every rendering, so a toast survives a switch
  // between them.
  return (
    <>
      {restored && (
        <Suspense fallback={null}>
          <Toaster />
        </Suspense>
      )}
      {content}
      {isDesktopShell() && (
        <Suspense fallback={null}>
          <DesktopShellRoot />
        </Suspense>
      )}
    </>
  )
}
