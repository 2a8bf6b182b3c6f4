import i18n from 'i18next'
import LanguageDetector from 'i18next-browser-languagedetector'
import { initReactI18next } from 'react-i18next'
import { translation as ar } from '@/locales/ar/translation'
import { translation as en } from '@/locales/en/translation'
import { translation as fr } from '@/locales/fr/translation'

// No detection source: the language comes from the language store and the profile only. The
// detector is kept for its cache, which records the current language under "i18nextLng".
void i18n
  .use(LanguageDetector)
  .use(initReactI18next)
  .init({
    resources: { en: { translation: en }, fr: { translation: fr }, ar: { translation: ar } },
    lng: 'en',
    fallbackLng: 'en',
    interpolation: { escapeValue: false },
    detection: { order: [], caches: ['localStorage'], lookupLocalStorage: 'i18nextLng' },
    initAsync: false,
    returnNull: false,
  })

export { i18n }
