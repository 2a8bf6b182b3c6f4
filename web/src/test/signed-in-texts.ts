import i18next from 'i18next'
import { signedInTexts } from '@/locales/en/signed-in'

/**
 * Gives the translation library the signed-in English texts, which the app loads with its frame:
 * components are drawn here without it. A copy each time, as tests add texts of their own.
 */
export function addSignedInTexts(): void {
  i18next.addResourceBundle('en', 'translation', structuredClone(signedInTexts), true, true)
}

/** Adds them on every start of the library: tests may load the app's modules afresh. */
export function addSignedInTextsOnEveryStart(on: boolean): void {
  if (on) i18next.on('initialized', addSignedInTexts)
  else i18next.off('initialized', addSignedInTexts)
}
