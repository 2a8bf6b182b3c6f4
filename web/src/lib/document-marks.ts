import { applyColorTheme, COLOR_THEME_STORAGE_KEY, isColorTheme } from './color-theme'
import { applyDocumentLanguage, isLanguageCode, LANGUAGE_DIRECTIONS, LANGUAGE_STORAGE_KEY } from './languages'
import { applyStoredThemeMode } from './theme-mode'

/** The data of a persisted store's record, or none when the record is missing or unreadable. */
function storedState(key: string): Record<string, unknown> | null {
  try {
    const record: unknown = JSON.parse(localStorage.getItem(key) ?? 'null')
    const state: unknown = (record as { state?: unknown } | null)?.state
    return state && typeof state === 'object' ? (state as Record<string, unknown>) : null
  } catch {
    return null
  }
}

/**
 * Puts the stored language and its direction, colour palette and light or dark mode on the
 * document, as the stores and the theme provider do once the entry script has run, so the page can
 * be painted before that. What a store would ignore is ignored here too.
 */
export function applyStoredDocumentMarks(): void {
  const stored = storedState(LANGUAGE_STORAGE_KEY)?.language
  const language = isLanguageCode(stored) ? stored : 'en'
  applyDocumentLanguage(language, LANGUAGE_DIRECTIONS[language])
  const colorTheme = storedState(COLOR_THEME_STORAGE_KEY)?.colorTheme
  if (isColorTheme(colorTheme)) applyColorTheme(colorTheme)
  applyStoredThemeMode()
}
