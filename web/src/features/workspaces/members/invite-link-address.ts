import { PUBLIC_WEB_URL } from '@/lib/backend-settings'

/** The address a copied invite link carries: the app's public address, else the page's own origin. */
export function inviteLinkAddress(code: string, origin: string = window.location.origin): string {
  return `${PUBLIC_WEB_URL || origin}/join/${encodeURIComponent(code)}`
}
