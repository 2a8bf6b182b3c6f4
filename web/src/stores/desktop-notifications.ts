import { create } from 'zustand'

/** Local-storage item of the desktop-notification switch: "true" or "false", absent meaning on. */
export const DESKTOP_NOTIFICATIONS_ENABLED_KEY = 'desktop-notifications-enabled'

function storedSwitch(): boolean {
  try {
    return localStorage.getItem(DESKTOP_NOTIFICATIONS_ENABLED_KEY) !== 'false'
  } catch {
    return true
  }
}

interface DesktopNotificationSwitch {
  enabled: boolean
  setEnabled: (enabled: boolean) => void
}

/**
 * The one switch every user of desktop notifications reads, so turning them off on one page stops
 * the feed's notices at once.
 */
export const useDesktopNotificationSwitch = create<DesktopNotificationSwitch>((set) => ({
  enabled: storedSwitch(),
  setEnabled: (enabled) => {
    localStorage.setItem(DESKTOP_NOTIFICATIONS_ENABLED_KEY, String(enabled))
    set({ enabled })
  },
}))
