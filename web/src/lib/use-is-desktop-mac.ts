import { useState } from 'react'
import { isDesktopMac } from '@/lib/desktop-shell'

/** Whether the page runs in the desktop shell on a Mac; it cannot change while the page lives. */
export function useIsDesktopMac(): boolean {
  const [desktopMac] = useState(isDesktopMac)
  return desktopMac
}
