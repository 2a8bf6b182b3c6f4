import { LOCAL_BACKEND_URL, LOCAL_PUBLISHABLE_KEY } from '@tarmelo/local-backend'

// Build-time settings. The defaults point at the local development backend; production builds pass
// their own values. The publishable key is public by design (it only identifies the project).
export const BACKEND_URL: string = import.meta.env.VITE_BACKEND_URL || LOCAL_BACKEND_URL
export const PUBLISHABLE_KEY: string = import.meta.env.VITE_PUBLISHABLE_KEY || LOCAL_PUBLISHABLE_KEY
// The address other people open the web app at, for links the app hands out (invite links): inside
// the desktop window the page's own address is local to this machine. Unset, the page's own origin.
export const PUBLIC_WEB_URL: string = (import.meta.env.VITE_PUBLIC_WEB_URL || '').replace(/\/+$/, '')

// Where the backend client library keeps the signed-in session in local storage: named after the
// first label of the backend's host, as the library names it.
export const BACKEND_SESSION_STORAGE_KEY = `sb-${new URL(BACKEND_URL).hostname.split('.')[0]}-auth-token`

/** Whether a start finds a session stored, before the backend client has read it. */
export function sessionStoredIn(storage: Storage): boolean {
  return storage.getItem(BACKEND_SESSION_STORAGE_KEY) !== null
}
