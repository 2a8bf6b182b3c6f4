import type { Locale } from 'date-fns'
import { ar } from 'date-fns/locale/ar'
import { fr } from 'date-fns/locale/fr'

const LOCALES: Record<string, Locale> = { ar, fr }

/** date-fns' locale for a page language such as "fr" or "ar-EG"; undefined is its own English. */
export const dateLocale = (language: string): Locale | undefined => LOCALES[language.split('-')[0] ?? '']
