import { useCallback, useEffect, useRef, useState } from 'react'
import { isDesktopShell } from '@/lib/desktop-shell'
import { useDesktopNotificationSwitch } from '@/stores/desktop-notifications'

type ShellNotification = typeof import('@/shell/notification')

interface PermissionState {
  isSupported: boolean
  isInitialized: boolean
  permissionGranted: boolean
  permissionDenied: boolean
}

/**
 * Desktop notifications through the shell's notification service. Outside the shell there are
 * none (the feed's toasts stand alone); inside it, permission is asked for at the first mount.
 */
export function useDesktopNotifications() {
  const notificationsEnabled = useDesktopNotificationSwitch((state) => state.enabled)
  const setEnabled = useDesktopNotificationSwitch((state) => state.setEnabled)
  // The shell's module once loaded and asked for permission; null outside the shell or on failure.
  // Notices sent while it loads wait for it instead of being dropped.
  const shell = useRef<Promise<ShellNotification | null>>(Promise.resolve(null))
  const [state, setState] = useState<PermissionState>({
    isSupported: false,
    isInitialized: false,
    permissionGranted: false,
    permissionDenied: false,
  })

  useEffect(() => {
    let mounted = true
    const settle = (next: Partial<PermissionState>) => {
      if (mounted) setState((current) => ({ ...current, ...next, isInitialized: true }))
    }
    if (!isDesktopShell()) {
      settle({})
      return
    }
    shell.current = (async () => {
      try {
        const service = await import('@/shell/notification')
        let granted = await service.isPermissionGranted()
        let denied = false
        if (!granted) {
          const answer = await service.requestPermission()
          granted = answer === 'granted'
          denied = answer === 'denied'
        }
        settle({ isSupported: true, permissionGranted: granted, permissionDenied: denied })
        return service
      } catch (error) {
        console.warn('Desktop notifications are not available:', error)
        settle({ isSupported: false })
        return null
      }
    })()
    return () => {
      mounted = false
    }
  }, [])

  const requestPermission = useCallback(async (): Promise<boolean> => {
    const service = await shell.current
    if (!service) return false
    try {
      const answer = await service.requestPermission()
      setState((current) => ({
        ...current,
        permissionGranted: answer === 'granted',
        permissionDenied: answer === 'denied',
      }))
      return answer === 'granted'
    } catch (error) {
      console.error('Failed to request notification permission:', error)
      return false
    }
  }, [])

  // Reads the switch when called, so a change made anywhere applies to the next notice.
  const sendNotification = useCallback(async (title: string, body?: string): Promise<boolean> => {
    const service = await shell.current
    if (!service || !useDesktopNotificationSwitch.getState().enabled) return false
    try {
      if (!(await service.isPermissionGranted())) return false
      await service.sendNotification(body ? { title, body } : { title })
      return true
    } catch (error) {
      console.error('Failed to send notification:', error)
      return false
    }
  }, [])

  return { ...state, notificationsEnabled, setEnabled, requestPermission, sendNotification }
}
