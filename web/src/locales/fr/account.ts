import type { account as en } from '@/locales/en/account'

export const account = {
  themeSystem: 'Système',
  themeLight: 'Clair',
  themeDark: 'Sombre',
  language: 'Langue',
  selectLanguage: 'Choisir la langue',
  languageHint: "Modifie la langue d'affichage et le sens du texte",
} satisfies Partial<Record<keyof typeof en, string>>
