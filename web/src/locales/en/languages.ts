export const languages = {
  en: 'English',
  fr: 'French',
  ar: 'Arabic',
  enNative: 'English',
  frNative: 'Français',
  arNative: 'العربية',
}
