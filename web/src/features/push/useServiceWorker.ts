import { useCallback, useEffect, useState } from 'react'
import { isDesktopShell } from '@/lib/desktop-shell'
import { isNotificationClickMessage, NOTIFICATION_CLICK_EVENT, SKIP_WAITING } from './worker-messages'

export interface ServiceWorkerState {
  registration: ServiceWorkerRegistration | null
  /** The browser offers service workers. */
  isSupported: boolean
  /** Registration has settled: the worker is ready, it failed, or none is registered here. */
  isReady: boolean
  error: Error | null
  /** Asks the registration to look for a newer worker script. */
  update: () => Promise<void>
  /** Activates a waiting newer worker at once. */
  skipWaiting: () => void
}

function offersServiceWorkers(): boolean {
  return typeof navigator !== 'undefined' && 'serviceWorker' in navigator
}

function logWhenUpdateInstalled(registration: ServiceWorkerRegistration): void {
  const worker = registration.installing
  worker?.addEventListener('statechange', () => {
    if (worker.state === 'installed' && navigator.serviceWorker.controller)
      console.info('[SW] New service worker installed, update available')
  })
}

/**
 * Registers "/sw.js" in a browser and raises the worker's click messages on the window. The
 * desktop shell serves the app from its own scheme, where service workers are refused, so none is
 * registered there; its notices go through the shell.
 */
export function useServiceWorker(): ServiceWorkerState {
  const [isSupported] = useState(offersServiceWorkers)
  const [registration, setRegistration] = useState<ServiceWorkerRegistration | null>(null)
  // Nothing is registered in the shell, so there it is ready from the start.
  const [isReady, setIsReady] = useState(() => offersServiceWorkers() && isDesktopShell())
  const [error, setError] = useState<Error | null>(null)

  useEffect(() => {
    if (!isSupported) {
      console.warn('[SW] Service workers are not supported in this browser')
      return
    }
    if (isDesktopShell()) {
      console.info('[SW] Service worker registration skipped in the desktop shell')
      return
    }
    let active = true
    let registered: ServiceWorkerRegistration | null = null
    const onUpdateFound = () => registered && logWhenUpdateInstalled(registered)
    navigator.serviceWorker.register('/sw.js', { scope: '/' }).then(
      async (result) => {
        console.info('[SW] Service worker registered:', result.scope)
        if (!active) return
        registered = result
        setRegistration(result)
        result.addEventListener('updatefound', onUpdateFound)
        await navigator.serviceWorker.ready
        if (active) setIsReady(true)
      },
      (failure: unknown) => {
        console.error('[SW] Service worker registration failed:', failure)
        if (!active) return
        setError(failure instanceof Error ? failure : new Error('Registration failed'))
        setIsReady(true)
      },
    )
    return () => {
      active = false
      registered?.removeEventListener('updatefound', onUpdateFound)
    }
  }, [isSupported])

  useEffect(() => {
    if (!isSupported) return
    const onMessage = (event: MessageEvent) => {
      if (isNotificationClickMessage(event.data))
        window.dispatchEvent(new CustomEvent(NOTIFICATION_CLICK_EVENT, { detail: event.data }))
    }
    const container = navigator.serviceWorker
    container.addEventListener('message', onMessage)
    return () => container.removeEventListener('message', onMessage)
  }, [isSupported])

  const update = useCallback(async () => {
    await registration?.update()
  }, [registration])
  const skipWaiting = useCallback(() => {
    registration?.waiting?.postMessage({ type: SKIP_WAITING })
  }, [registration])

  return { registration, isSupported, isReady, error, update, skipWaiting }
}
