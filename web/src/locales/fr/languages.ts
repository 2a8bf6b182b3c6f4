import type { languages as en } from '@/locales/en/languages'

export const languages = {
  en: 'Anglais',
  fr: 'Français',
  ar: 'Arabe',
  enNative: 'English',
  frNative: 'Français',
  arNative: 'العربية',
} satisfies Record<keyof typeof en, string>
