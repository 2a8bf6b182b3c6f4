import type { TextDirection } from './text-direction'

export type LanguageCode = 'en' | 'fr' | 'ar'

/** The language store's local-storage item. */
export const LANGUAGE_STORAGE_KEY = 'direction-storage'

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
