export const SIDEBAR_COOKIE_NAME = 'sidebar_state'
const SIDEBAR_COOKIE_MAX_AGE = 60 * 60 * 24 * 7

/** Whether the sidebar starts expanded, from a `document.cookie` text; expanded without the cookie. */
export function readSidebarCookie(cookies: string): boolean {
  const prefix = `${SIDEBAR_COOKIE_NAME}=`
  const entry = cookies
    .split(';')
    .map((part) => part.trim())
    .find((part) => part.startsWith(prefix))
  return entry === undefined ? true : entry.slice(prefix.length).trim() === 'true'
}

export function sidebarCookieText(open: boolean): string {
  return `${SIDEBAR_COOKIE_NAME}=${open}; path=/; max-age=${SIDEBAR_COOKIE_MAX_AGE}`
}

export function writeSidebarCookie(open: boolean): void {
  document.cookie = sidebarCookieText(open)
}
