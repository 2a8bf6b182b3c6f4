export type ColorTheme = 'blue' | 'brown' | 'grey'

/** The colour theme store's local-storage item. */
export const COLOR_THEME_STORAGE_KEY = 'color-theme'

export const COLOR_THEMES: readonly ColorTheme[] = ['blue', 'brown', 'grey']

export function isColorTheme(value: unknown): value is ColorTheme {
  return typeof value === 'string' && (COLOR_THEMES as readonly string[]).includes(value)
}

/** Blue is the stylesheet's root palette, so it is shown by the attribute's absence. */
export function applyColorTheme(colorTheme: ColorTheme): void {
  const root = document.documentElement
  if (colorTheme === 'blue') root.removeAttribute('data-color-theme')
  else root.setAttribute('data-color-theme', colorTheme)
}
