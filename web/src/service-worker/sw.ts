// The service worker served as "/sw.js" in a browser: it shows push notifications and routes their
// clicks to a window of the app. The build bundles this file on its own, as a classic script.
import { routeNotificationClick } from '@/features/push/notification-click'
import { pushNotification, WORKER_VERSION } from '@/features/push/push-notification'
import { SKIP_WAITING } from '@/features/push/worker-messages'

declare const self: ServiceWorkerGlobalScope

self.addEventListener('install', (event) => {
  console.log('[SW] Service worker installing, version:', WORKER_VERSION)
  event.waitUntil(self.skipWaiting())
})

self.addEventListener('activate', (event) => {
  console.log('[SW] Service worker activating')
  event.waitUntil(self.clients.claim())
})

self.addEventListener('push', (event) => {
  console.log('[SW] Push notification received')
  const { title, options } = pushNotification(event.data ? event.data.text() : null)
  event.waitUntil(self.registration.showNotification(title, options))
})

async function followClick(action: string, data: unknown): Promise<void> {
  const windows = await self.clients.matchAll({ type: 'window', includeUncontrolled: true })
  const route = routeNotificationClick({
    action,
    data,
    origin: self.location.origin,
    windowUrls: windows.map((client) => client.url),
  })
  switch (route.kind) {
    case 'dismiss':
      return
    case 'refuse':
      console.warn('[SW] Refused a notification target outside this origin:', route.path)
      return
    case 'open':
      await self.clients.openWindow(route.url)
      return
    case 'focus': {
      const client = windows[route.windowIndex]!
      // Focusing is refused when the click no longer counts as the user's; the page still follows.
      await client.focus().catch((error: unknown) => console.warn('[SW] Could not focus the window:', error))
      client.postMessage(route.message)
    }
  }
}

self.addEventListener('notificationclick', (event) => {
  console.log('[SW] Notification clicked:', event.action)
  event.notification.close()
  event.waitUntil(followClick(event.action, event.notification.data))
})

self.addEventListener('message', (event) => {
  console.log('[SW] Message received:', event.data)
  if ((event.data as { type?: unknown } | null)?.type === SKIP_WAITING) void self.skipWaiting()
})
