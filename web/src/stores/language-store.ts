import { create } from 'zustand'
import { createJSONStorage, persist } from 'zustand/middleware'
import { switchTexts } from '@/lib/i18n'
import {
  applyDocumentLanguage,
  isLanguageCode,
  LANGUAGE_DIRECTIONS,
  LANGUAGE_STORAGE_KEY,
  type LanguageCode,
} from '@/lib/languages'
import type { TextDirection } from '@/lib/text-direction'

interface LanguageState {
  language: LanguageCode
  direction: TextDirection
  setLanguage: (language: LanguageCode) => void
}

function switchTo(language: LanguageCode, direction: TextDirection): void {
  applyDocumentLanguage(language, direction)
  void switchTexts(language)
}

export const useLanguageStore = create<LanguageState>()(
  persist(
    (set) => ({
      language: 'en',
      direction: 'ltr',
      setLanguage: (language) => {
        const direction = LANGUAGE_DIRECTIONS[language]
        set({ language, direction })
        switchTo(language, direction)
      },
    }),
    {
      name: LANGUAGE_STORAGE_KEY,
      storage: createJSONStorage(() => localStorage),
      partialize: ({ language, direction }) => ({ language, direction }),
      // A stored record that names no known language is ignored rather than applied.
      merge: (persisted, current) => {
        const language = (persisted as Partial<LanguageState> | undefined)?.language
        if (!isLanguageCode(language)) return current
        return { ...current, language, direction: LANGUAGE_DIRECTIONS[language] }
      },
      onRehydrateStorage: () => (state) => {
        if (state) switchTo(state.language, state.direction)
      },
    },
  ),
)
