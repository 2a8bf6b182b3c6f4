import { UpdateNotifier } from './UpdateNotifier'
import { useDeepLinkHandler } from './useDeepLinkHandler'

/**
 * What the root layout runs inside the desktop shell only: the handling of sign-in links and the
 * update card.
 */
export function DesktopShellRoot() {
  useDeepLinkHandler()
  return <UpdateNotifier />
}
