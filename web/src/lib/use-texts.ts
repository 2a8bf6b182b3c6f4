import { useSyncExternalStore } from 'react'
import { i18n } from './i18n'

function onLanguageChange(listener: () => void): () => void {
  i18n.on('languageChanged', listener)
  return () => i18n.off('languageChanged', listener)
}

const currentLanguage = () => i18n.language

const directions = new Map<string, 'ltr' | 'rtl'>()
function directionOf(language: string): 'ltr' | 'rtl' {
  let dir = directions.get(language)
  if (!dir) directions.set(language, (dir = i18n.dir(language)))
  return dir
}

// Called with what the callers pass it, whatever form of the library's overloads that is.
const lookUp = i18n.t.bind(i18n) as unknown as (key: unknown, options?: unknown) => unknown

// Texts already looked up, by language, key and options: a board draws the same few texts on
// every card. Forgotten when a table is added or removed, and all at once past a bound, as the
// options hold people's names.
const looked = new Map<string, string>()
const LOOKED_AT_MOST = 2000
const forget = () => looked.clear()
i18n.store.on('added', forget)
i18n.store.on('removed', forget)

const plain = (options: unknown) =>
  options === undefined ||
  (typeof options === 'object' &&
    options !== null &&
    Object.values(options).every((value) => ['string', 'number', 'boolean'].includes(typeof value)))

/** Looks texts up in the current language whatever component calls it, each one once. */
const translate = ((key: unknown, options?: unknown) => {
  if (typeof key !== 'string' || !plain(options)) return lookUp(key, options)
  const id = `${i18n.language}\u0000${key}\u0000${options === undefined ? '' : JSON.stringify(options)}`
  const known = looked.get(id)
  if (known !== undefined) return known
  const text: unknown = lookUp(key, options)
  if (typeof text === 'string') {
    if (looked.size >= LOOKED_AT_MOST) forget()
    looked.set(id, text)
  }
  return text
}) as typeof i18n.t

/**
 * The texts for what a page draws many times over, such as the cards of a board: the component
 * draws again when the language changes, like with `useTranslation`, which on top of that copies
 * the library's instance for each component that calls it.
 */
export function useTexts(): { t: typeof i18n.t; language: string; dir: 'ltr' | 'rtl' } {
  const language = useSyncExternalStore(onLanguageChange, currentLanguage)
  return { t: translate, language, dir: directionOf(language) }
}
