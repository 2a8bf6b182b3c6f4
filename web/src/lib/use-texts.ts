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

/** Looks texts up in the current language whatever component calls it. */
const translate: typeof i18n.t = i18n.t.bind(i18n)

/**
 * The texts for what a page draws many times over, such as the cards of a board: the component
 * draws again when the language changes, like with `useTranslation`, which on top of that copies
 * the library's instance for each component that calls it.
 */
export function useTexts(): { t: typeof i18n.t; language: string; dir: 'ltr' | 'rtl' } {
  const language = useSyncExternalStore(onLanguageChange, currentLanguage)
  return { t: translate, language, dir: directionOf(language) }
}
