import { StrictMode, useEffect } from 'react'
import { createRoot, type Root } from 'react-dom/client'
import { showTexts } from '@/lib/texts'
import { isLanguageCode } from '@/lib/languages'
import { useAuthStore } from '@/stores/auth-store'
import { AuthScreen } from './AuthScreen'
import { EARLY_SIGN_IN_ATTRIBUTE, showsAtThisStart } from './static-sign-in'

// On a signed-out start the sign-in screen is live before the rest of the app has loaded: it is
// drawn in a root of its own beside the app's, which stays hidden meanwhile, and its actions load
// the session's client when pressed. The app's root layout leaves the screen to it while nobody is
// signed in, and drops it when that changes.

let shown: { root: Root; container: HTMLElement } | null = null

function Drawn({ onDrawn }: { onDrawn: () => void }) {
  useEffect(onDrawn, [onDrawn])
  return null
}

/**
 * Draws the sign-in screen at once, on a start that shows it, in the document's language. Settles
 * once it is drawn, at once on other starts.
 */
export function showEarlySignIn(doc: Document = document): Promise<void> {
  const appRoot = doc.getElementById('root')
  if (!appRoot || !showsAtThisStart(doc)) return Promise.resolve()
  const container = doc.createElement('div')
  container.setAttribute(EARLY_SIGN_IN_ATTRIBUTE, '')
  appRoot.hidden = true
  appRoot.before(container)
  // No session is stored: there is none to wait for before the form takes input.
  useAuthStore.setState({ loading: false })
  const root = createRoot(container)
  shown = { root, container }
  const language = doc.documentElement.lang
  // The page's static screen, in that language, stays up while another language's texts load.
  return showTexts(isLanguageCode(language) ? language : 'en').then(
    () =>
      new Promise<void>((resolve) => {
        if (shown?.root !== root) return resolve()
        root.render(
          <StrictMode>
            <AuthScreen />
            <Drawn onDrawn={resolve} />
          </StrictMode>,
        )
      }),
  )
}

/** Whether the early sign-in screen is up. */
export function earlySignInShown(): boolean {
  return shown !== null
}

/** Removes the early sign-in screen, when it is up, and shows the app's own root. */
export function dropEarlySignIn(doc: Document = document): void {
  if (!shown) return
  const { root, container } = shown
  shown = null
  container.remove()
  // The caller may be rendering the app's root; this one is unmounted once that has finished.
  queueMicrotask(() => root.unmount())
  const appRoot = doc.getElementById('root')
  if (appRoot) appRoot.hidden = false
}

/** Shows the app's root below the early screen, for what it draws beside it (toasts). */
export function showAppRootBeside(doc: Document = document): void {
  const appRoot = doc.getElementById('root')
  if (appRoot && shown) appRoot.hidden = false
}
