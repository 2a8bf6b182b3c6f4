// Run at build time only (vite/pre-paint.ts): the signed-out sign-in screen as the app first shows
// it, drawn by its own components in each language, for the page to carry as templates.
import { renderToStaticMarkup } from 'react-dom/server'
import { AuthScreen } from '@/features/auth/AuthScreen'
import { switchTexts } from '@/lib/i18n'
import { LANGUAGE_DIRECTIONS, type LanguageCode } from '@/lib/languages'
import { useAuthStore } from '@/stores/auth-store'

export async function renderSignInScreens(): Promise<Record<LanguageCode, string>> {
  // A server render reads a store's initial state. The app shows this screen once the stored
  // session has been read, when nothing is loading any more.
  Object.assign(useAuthStore.getInitialState(), { loading: false })
  const screens: Partial<Record<LanguageCode, string>> = {}
  for (const language of Object.keys(LANGUAGE_DIRECTIONS) as LanguageCode[]) {
    await switchTexts(language)
    // The server renderer adds preload hints for the screen's images ahead of it; the page loads
    // the logo as soon as the screen is put in.
    screens[language] = renderToStaticMarkup(<AuthScreen />).replace(/^(<link [^>]*\/>)+/, '')
  }
  return screens as Record<LanguageCode, string>
}
