import type { languages as en } from '@/locales/en/languages'

export const languages = {
  en: 'الإنجليزية',
  fr: 'الفرنسية',
  ar: 'العربية',
  enNative: 'English',
  frNative: 'Français',
  arNative: 'العربية',
} satisfies Record<keyof typeof en, string>
