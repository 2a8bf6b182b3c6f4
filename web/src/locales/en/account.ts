export const account = {
  themeSystem: 'System',
  themeLight: 'Light',
  themeDark: 'Dark',
  language: 'Language',
  selectLanguage: 'Select language',
  languageHint: 'Changes the display language and text direction',
}
