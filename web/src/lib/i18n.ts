import i18n from 'i18next'
import { initReactI18next } from 'react-i18next'
import { signedOutTexts } from '@/locales/en/signed-out'
import type { LanguageCode } from './languages'
import { handTextsTo, loadTable, textsSoFar } from './texts'

// English is the fallback of every text: what a signed-out start draws is always there, the
// signed-in application's texts come with its frame (loadSignedInTexts). The other tables are
// fetched when their language is chosen. Both keep the sign-in screen's scripts small. The library
// starts in the language the early texts are in, with the tables they have loaded, and answers
// for them from then on.
const early = textsSoFar()

// The language comes from the language store and the profile only; the current one is recorded
// under "i18nextLng" as well.
i18n.on('languageChanged', (language) => {
  try {
    localStorage.setItem('i18nextLng', language)
  } catch {
    // Storage refused (private mode, full): the language store keeps the choice.
  }
})

void i18n.use(initReactI18next).init({
  // A copy: the signed-in texts are merged into it.
  resources: Object.fromEntries(
    Object.entries({ ...early.tables, en: { ...signedOutTexts } }).map(([code, table]) => [
      code,
      { translation: table },
    ]),
  ),
  lng: early.language,
  fallbackLng: 'en',
  interpolation: { escapeValue: false },
  initAsync: false,
  returnNull: false,
})
handTextsTo(i18n)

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

let wanted: LanguageCode = early.language
let switching: Promise<void> = Promise.resolve()

async function loadThenSwitch(language: Exclude<LanguageCode, 'en'>): Promise<void> {
  const translation = await loadTable(language)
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
