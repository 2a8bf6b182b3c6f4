import { loadSignedInTexts } from '@/lib/i18n'
import { sessionRead, useAuthStore } from '@/stores/auth-store'

/**
 * The signed-in frame's code (sidebar, header, timer and the query cache's provider) and the
 * English texts of the pages it holds, so that no page draws before its texts are there.
 */
export const signedInFrameCode = () =>
  Promise.all([import('./SignedInFrame'), loadSignedInTexts()]).then(([frame]) => frame)

/**
 * Asks for the signed-in frame's code once the stored session names someone. Called by the root
 * route's loader: after the pages' own early reads have asked for their code (their guards run
 * first), instead of once the router has loaded the page and the frame is drawn.
 */
export function loadSignedInFrameWhenSignedIn(): void {
  void sessionRead()
    .then(() => (useAuthStore.getState().user ? signedInFrameCode() : undefined))
    // The frame's own import shows a failure when it renders.
    .catch(() => {})
}
