import type { i18n as TextsLibrary } from 'i18next'
import { useSyncExternalStore } from 'react'
import { signedOutTexts } from '@/locales/en/signed-out'
import type { LanguageCode } from './languages'

/** The text of a dotted key, its {{placeholders}} filled from the values; the key when it has none. */
export type Translate = (key: string, values?: Record<string, unknown>) => string

type Table = Record<string, unknown>

// A signed-out start draws its sign-in screen before the texts library (i18next) has loaded, so
// the screens it draws look their texts up here: from the same tables, with the few rules those
// texts use (counted forms, numbers). Once the app has set the library up, it answers instead.

const tableLoaders: Record<Exclude<LanguageCode, 'en'>, () => Promise<{ translation: Table }>> = {
  fr: () => import('@/locales/fr/translation'),
  ar: () => import('@/locales/ar/translation'),
}

const tables: Partial<Record<LanguageCode, Table>> = { en: signedOutTexts }
const loading: Partial<Record<LanguageCode, Promise<Table>>> = {}
let language: LanguageCode = 'en'
let wanted: LanguageCode = 'en'
let library: TextsLibrary | null = null

const listeners = new Set<() => void>()
// A new function on each change, so that what is drawn with it is drawn again.
let current: Translate = (key, values) => translate(key, values)

function changed(): void {
  current = (key, values) => translate(key, values)
  for (const listener of listeners) listener()
}

/** A language's whole table, loaded once; a failed load is tried again by the next call. */
export function loadTable(code: Exclude<LanguageCode, 'en'>): Promise<Table> {
  loading[code] ??= tableLoaders[code]().then(
    ({ translation }) => (tables[code] = translation),
    (error: unknown) => {
      delete loading[code]
      throw error
    },
  )
  return loading[code]
}

function lookUp(table: Table, key: string): string | undefined {
  let found: unknown = table
  for (const part of key.split('.'))
    found = found && typeof found === 'object' ? (found as Table)[part] : undefined
  return typeof found === 'string' ? found : undefined
}

function earlyText(code: LanguageCode, key: string, values?: Record<string, unknown>): string | undefined {
  const table = tables[code]
  if (!table) return undefined
  const count = values?.count
  if (typeof count !== 'number') return lookUp(table, key)
  const form = new Intl.PluralRules(code).select(count)
  return lookUp(table, `${key}_${form}`) ?? lookUp(table, `${key}_other`)
}

function fill(text: string, values: Record<string, unknown> | undefined): string {
  return text.replace(
    /\{\{\s*(\w+)\s*(?:,\s*(\w+)\s*)?\}\}/g,
    (placeholder, name: string, format?: string) => {
      const value = values?.[name]
      if (value === undefined) return placeholder
      return format === 'number' && typeof value === 'number'
        ? new Intl.NumberFormat(language).format(value)
        : String(value)
    },
  )
}

/** The text of a key in the current language, English where that language lacks it. */
export function translate(key: string, values?: Record<string, unknown>): string {
  if (library) return library.t(key, values ?? {})
  const text = earlyText(language, key, values) ?? earlyText('en', key, values)
  return text === undefined ? key : fill(text, values)
}

/**
 * Puts the texts into a language, once its table has loaded. Of several switches in flight the
 * last one asked for wins; a table that fails to load leaves the texts as they were.
 */
export async function showTexts(code: LanguageCode): Promise<void> {
  wanted = code
  try {
    if (code !== 'en') await loadTable(code)
  } catch (error) {
    console.error('Failed to load translations:', error)
    return
  }
  if (wanted !== code || library) return
  language = code
  changed()
}

/** The language the texts are in and the tables loaded so far, for the library to start from. */
export function textsSoFar(): { language: LanguageCode; tables: Partial<Record<LanguageCode, Table>> } {
  return { language, tables: { ...tables } }
}

/** From now on the library answers, and its language changes redraw what uses the texts. */
export function handTextsTo(texts: TextsLibrary): void {
  library = texts
  texts.on('languageChanged', changed)
  changed()
}

const currentTexts = () => current

function subscribe(listener: () => void): () => void {
  listeners.add(listener)
  return () => listeners.delete(listener)
}

/** The texts' lookup, for a component: it is drawn again when the language changes. */
export function useTexts(): Translate {
  return useSyncExternalStore(subscribe, currentTexts, currentTexts)
}
