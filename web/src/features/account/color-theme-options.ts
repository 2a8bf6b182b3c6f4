import type { ColorTheme } from '@/lib/color-theme'

export const COLOR_THEME_OPTIONS: readonly {
  value: ColorTheme
  primary: string
  background: string
  label: 'account.colorThemeBlue' | 'account.colorThemeBrown' | 'account.colorThemeGrey'
}[] = [
  {
    value: 'blue',
    primary: 'oklch(0.52 0.18 250)',
    background: 'oklch(0.97 0.01 250)',
    label: 'account.colorThemeBlue',
  },
  {
    value: 'brown',
    primary: 'oklch(0.52 0.12 65)',
    background: 'oklch(0.97 0.01 65)',
    label: 'account.colorThemeBrown',
  },
  {
    value: 'grey',
    primary: 'oklch(0.45 0 0)',
    background: 'oklch(0.97 0 0)',
    label: 'account.colorThemeGrey',
  },
]
