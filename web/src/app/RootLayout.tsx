import { QueryClientProvider } from '@tanstack/react-query'
import { Outlet, useLocation, useRouter } from '@tanstack/react-router'
import { useEffect, useState } from 'react'
import { SidebarInset, SidebarProvider } from '@/components/ui/sidebar'
import { Toaster } from '@/components/ui/sonner'
import { UserLanguageSync } from '@/features/account/UserLanguageSync'
import { AuthScreen } from '@/features/auth/AuthScreen'
import { SwitchTimerDialog } from '@/features/time-tracking/SwitchTimerDialog'
import { TimerWidget } from '@/features/time-tracking/TimerWidget'
import { useIsDesktopMac } from '@/lib/use-is-desktop-mac'
import { useAuthStore } from '@/stores/auth-store'
import { useShortcutStore } from '@/stores/shortcut-store'
import { AppHeader } from './AppHeader'
import { FrameSidebar } from './FrameSidebar'
import { LoadingScreen } from './LoadingScreen'
import { queryClient } from './query-client'
import { installUserSwitchCleanup } from './user-switch-cleanup'

installUserSwitchCleanup(queryClient)

/** Whether the stored session has been read once; the wait screen never comes back after that. */
function useSessionRestored(): boolean {
  const initializeAuth = useAuthStore((state) => state.initializeAuth)
  const [restored, setRestored] = useState(false)
  useEffect(() => {
    let active = true
    void initializeAuth().finally(() => {
      if (active) setRestored(true)
    })
    return () => {
      active = false
    }
  }, [initializeAuth])
  return restored
}

function SignedInFrame({ desktopMac }: { desktopMac: boolean }) {
  const dragRegion = desktopMac ? '' : undefined
  return (
    <QueryClientProvider client={queryClient}>
      <UserLanguageSync />
      <SidebarProvider>
        <FrameSidebar />
        <SidebarInset data-drag-region={dragRegion}>
          <AppHeader desktopMac={desktopMac} />
          <div data-slot="app-content" className="flex flex-1 flex-col overflow-hidden bg-background">
            <Outlet />
          </div>
        </SidebarInset>
      </SidebarProvider>
      <TimerWidget />
      <SwitchTimerDialog />
    </QueryClientProvider>
  )
}

/** The root of every page: wait screen, sign-in screen, bare sign-in link pages, or the application. */
export function RootLayout() {
  const restored = useSessionRestored()
  const user = useAuthStore((state) => state.user)
  const pathname = useLocation({ select: (location) => location.pathname })
  const shortcutsReady = useShortcutStore((state) => state.isInitialized)
  const initializeShortcuts = useShortcutStore((state) => state.initializeShortcuts)
  const desktopMac = useIsDesktopMac()

  const userId = user?.id
  useEffect(() => {
    if (userId && !shortcutsReady) void initializeShortcuts(userId)
  }, [userId, shortcutsReady, initializeShortcuts])

  // Guards judge the signed-in user: run them again for whoever is signed in now.
  const router = useRouter()
  useEffect(() => {
    if (restored) void router.invalidate()
  }, [restored, userId, router])

  let content
  if (!restored) content = <LoadingScreen />
  else if (!user && !pathname.startsWith('/auth/')) content = <AuthScreen />
  else if (!user) content = <Outlet />
  else content = <SignedInFrame desktopMac={desktopMac} />

  // The toast area keeps its place in every rendering, so a toast survives a switch between them.
  return (
    <>
      <Toaster />
      {content}
    </>
  )
}
