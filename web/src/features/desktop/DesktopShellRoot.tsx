import { useDeepLinkHandler } from './useDeepLinkHandler'

/** What the root layout runs inside the desktop shell only: the handling of sign-in links. */
export function DesktopShellRoot() {
  useDeepLinkHandler()
  return null
}
