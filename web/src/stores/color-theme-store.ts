import { create } from 'zustand'
import { createJSONStorage, persist } from 'zustand/middleware'
import { applyColorTheme, COLOR_THEME_STORAGE_KEY, isColorTheme, type ColorTheme } from '@/lib/color-theme'

interface ColorThemeState {
  colorTheme: ColorTheme
  setColorTheme: (colorTheme: ColorTheme) => void
}

export const useColorThemeStore = create<ColorThemeState>()(
  persist(
    (set) => ({
      colorTheme: 'blue',
      setColorTheme: (colorTheme) => {
        set({ colorTheme })
        applyColorTheme(colorTheme)
      },
    }),
    {
      name: COLOR_THEME_STORAGE_KEY,
      storage: createJSONStorage(() => localStorage),
      partialize: ({ colorTheme }) => ({ colorTheme }),
      merge: (persisted, current) => {
        const colorTheme = (persisted as Partial<ColorThemeState> | undefined)?.colorTheme
        return isColorTheme(colorTheme) ? { ...current, colorTheme } : current
      },
      onRehydrateStorage: () => (state) => {
        if (state) applyColorTheme(state.colorTheme)
      },
    },
  ),
)
