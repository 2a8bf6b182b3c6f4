import type { account as en } from '@/locales/en/account'

export const account = {
  themeSystem: 'حسب النظام',
  themeLight: 'فاتح',
  themeDark: 'داكن',
  language: 'اللغة',
  selectLanguage: 'اختر اللغة',
  languageHint: 'يغيّر لغة العرض واتجاه النص',
} satisfies Partial<Record<keyof typeof en, string>>
