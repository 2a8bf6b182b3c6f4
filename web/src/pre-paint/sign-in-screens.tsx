// Run at build time only (vite/pre-paint.ts): the signed-out sign-in screen as the app first shows
// it, drawn by its own components in each language, for the page to carry as templates, and the
// class merges that drawing it (and the wait screen under it) makes, for the page to carry beside them.
import { renderToStaticMarkup } from 'react-dom/server'
import { LoadingScreen } from '@/app/LoadingScreen'
import { AuthScreen } from '@/features/auth/AuthScreen'
import { classMergesElement, recordClassMerges } from '@/lib/class-merges'
import { switchTexts } from '@/lib/i18n'
import { LANGUAGE_DIRECTIONS, type LanguageCode } from '@/lib/languages'
import { useAuthStore } from '@/stores/auth-store'

export interface SignInScreens {
  /** The screen's markup, by language. */
  screens: Record<LanguageCode, string>
  /** The element carrying the class merges of every language's screen and of the wait screen. */
  classMerges: string
}

export async function renderSignInScreens(): Promise<SignInScreens> {
  // A server render reads a store's initial state. The app shows this screen once the stored
  // session has been read, when nothing is loading any more.
  Object.assign(useAuthStore.getInitialState(), { loading: false })
  const screens: Partial<Record<LanguageCode, string>> = {}
  const merges = recordClassMerges()
  // The live app draws the wait screen, under the static one, until the stored session is read.
  renderToStaticMarkup(<LoadingScreen />)
  for (const language of Object.keys(LANGUAGE_DIRECTIONS) as LanguageCode[]) {
    await switchTexts(language)
    // The server renderer adds preload hints for the screen's images ahead of it; the page loads
    // the logo as soon as the screen is put in.
    screens[language] = renderToStaticMarkup(<AuthScreen />).replace(/^(<link [^>]*\/>)+/, '')
  }
  return { screens: screens as Record<LanguageCode, string>, classMerges: classMergesElement(merges) }
}
