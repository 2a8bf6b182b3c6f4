import i18n from 'i18next'
import LanguageDetector from 'i18next-browser-languagedetector'
import { initReactI18next } from 'react-i18next'
import { signedOutTexts } from '@/locales/en/signed-out'
import type { LanguageCode } from './languages'

// English is the fallback of every text: what a signed-out start draws is always there, the
// signed-in application's texts come with its frame (loadSignedInTexts). The other tables are
// fetched when their language is chosen. Both keep the sign-in screen's entry script small.
const otherTables: Record<Exclude<LanguageCode, 'en'>, () => Promise<{ translation: object }>> = {
  fr: () => import('@/locales/fr/translation'),
  ar: () => import('@/locales/ar/translation'),
}

// No detection source: the language comes from the language store and the profile only. The
// detector is kept for its cache, which records the current language under "i18nextLng".
void i18n
  .use(LanguageDetector)
  .use(initReactI18next)
  .init({
    // A copy: the signed-in texts are merged into it.
    resources: { en: { translation: { ...signedOutTexts } } },
    lng: 'en',
    fallbackLng: 'en',
    interpolation: { escapeValue: false },
    detection: { order: [], caches: ['localStorage'], lookupLocalStorage: 'i18nextLng' },
    initAsync: false,
    returnNull: false,
  })

let signedInTexts: Promise<void> | undefined

/**
 * Adds the signed-in application's English texts to the table, once; a failed load is tried again
 * by the next call.
 */
export function loadSignedInTexts(): Promise<void> {
  signedInTexts ??= import('@/locales/en/signed-in').then(
    (module) => {
      i18n.addResourceBundle('en', 'translation', module.signedInTexts, true, true)
    },
    (error: unknown) => {
      signedInTexts = undefined
      throw error
    },
  )
  return signedInTexts
}

let wanted: LanguageCode = 'en'
let switching: Promise<void> = Promise.resolve()

async function loadThenSwitch(language: Exclude<LanguageCode, 'en'>): Promise<void> {
  const { translation } = await otherTables[language]()
  i18n.addResourceBundle(language, 'translation', translation)
  if (wanted === language) await i18n.changeLanguage(language)
}

/**
 * Switches the texts to a language: at once when its table is there, else once it has loaded. Of
 * several switches in flight the last one asked for wins; a table that fails to load leaves the
 * texts as they were.
 */
export function switchTexts(language: LanguageCode): Promise<void> {
  wanted = language
  const switched =
    language === 'en' || i18n.hasResourceBundle(language, 'translation')
      ? i18n.changeLanguage(language)
      : loadThenSwitch(language)
  switching = switched
    .then(() => undefined)
    .catch((error: unknown) => console.error('Failed to load translations:', error))
  return switching
}

/** Settles once the texts are in the language last asked for (or that switch has failed). */
export function textsReady(): Promise<void> {
  return switching
}

export { i18n }
