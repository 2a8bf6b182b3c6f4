import type { TextDirection } from './text-direction'

export type LanguageCode = 'en' | 'fr' | 'ar'

export const LANGUAGE_DIRECTIONS: Record<LanguageCode, TextDirection> = {
  en: 'ltr',
  fr: 'ltr',
  ar: 'rtl',
}

export function isLanguageCode(value: unknown): value is LanguageCode {
  return typeof value === 'string' && Object.hasOwn(LANGUAGE_DIRECTIONS, value)
}

/** Puts the document into the language and its direction. */
export function applyDocumentLanguage(language: LanguageCode, direction: TextDirection): void {
  document.documentElement.lang = language
  document.documentElement.dir = direction
}
