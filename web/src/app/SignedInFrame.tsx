import { QueryClientProvider } from '@tanstack/react-query'
import { Outlet } from '@tanstack/react-router'
import { SidebarInset, SidebarProvider } from '@/components/ui/sidebar'
import { UserLanguageSync } from '@/features/account/UserLanguageSync'
import { SwitchTimerDialog } from '@/features/time-tracking/SwitchTimerDialog'
import { TimerWidget } from '@/features/time-tracking/TimerWidget'
import { useIsDesktopMac } from '@/lib/use-is-desktop-mac'
import { AppHeader } from './AppHeader'
import { FrameSidebar } from './FrameSidebar'
import { usePageCodePreload } from './page-code-preload'
import { queryClient } from './query-client'
// The board route's reads come with the frame: a move to a board within the program asks for its
// data at once instead of fetching the code that asks for it first.
import './board-reads'

/** The application around every signed-in page. */
export function SignedInFrame() {
  usePageCodePreload()
  const desktopMac = useIsDesktopMac()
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
