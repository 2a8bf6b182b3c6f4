import { useTheme } from 'next-themes'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { COLOR_THEMES } from '@/lib/color-theme'
import type { LanguageCode } from '@/lib/languages'
import type { ThemeMode } from '@/lib/theme-mode'
import { useColorThemeStore } from '@/stores/color-theme-store'
import { useLanguageStore } from '@/stores/language-store'

const LANGUAGES: readonly LanguageCode[] = ['en', 'fr', 'ar']
const MODES: ReadonlyArray<{ mode: ThemeMode; key: string }> = [
  { mode: 'light', key: 'account.themeLight' },
  { mode: 'dark', key: 'account.themeDark' },
  { mode: 'system', key: 'account.themeSystem' },
]

/** The start page until the signed-in application is mounted: language, mode and palette. */
export function PreferencesStart() {
  const { t } = useTranslation()
  const language = useLanguageStore((state) => state.language)
  const setLanguage = useLanguageStore((state) => state.setLanguage)
  const colorTheme = useColorThemeStore((state) => state.colorTheme)
  const setColorTheme = useColorThemeStore((state) => state.setColorTheme)
  const { theme, setTheme } = useTheme()

  return (
    <main
      data-slot="preferences-start"
      className="flex min-h-screen flex-col items-center justify-center gap-8 bg-background p-6 text-foreground"
    >
      <img src="/logo.svg" alt="" className="size-20" />
      <h1 className="text-2xl font-semibold">Tarmelo</h1>

      <section aria-labelledby="language-heading" className="flex flex-col items-center gap-3">
        <h2 id="language-heading" className="text-sm text-muted-foreground">
          {t('account.language')}
        </h2>
        <div className="flex gap-2">
          {LANGUAGES.map((code) => (
            <Button
              key={code}
              variant={code === language ? 'default' : 'outline'}
              aria-pressed={code === language}
              lang={code}
              onClick={() => setLanguage(code)}
            >
              {t(`languages.${code}Native`)}
            </Button>
          ))}
        </div>
        <p className="text-xs text-muted-foreground">{t('account.languageHint')}</p>
      </section>

      <section className="flex flex-col items-center gap-3" aria-label={t('common.settings')}>
        <div className="flex gap-2">
          {MODES.map(({ mode, key }) => (
            <Button
              key={mode}
              variant={mode === theme ? 'secondary' : 'ghost'}
              aria-pressed={mode === theme}
              onClick={() => setTheme(mode)}
            >
              {t(key)}
            </Button>
          ))}
        </div>
        <div className="flex gap-3">
          {COLOR_THEMES.map((name) => (
            <button
              key={name}
              type="button"
              data-color-choice={name}
              aria-label={name}
              aria-pressed={name === colorTheme}
              onClick={() => setColorTheme(name)}
              className="size-8 rounded-full border-2 border-border outline-none focus-visible:ring-[3px] focus-visible:ring-ring/50 aria-pressed:border-primary"
              style={{ background: SWATCHES[name] }}
            />
          ))}
        </div>
      </section>
    </main>
  )
}

// Swatches show what each palette looks like, whatever palette is active.
const SWATCHES = {
  blue: 'oklch(52% 0.18 250)',
  brown: 'oklch(52% 0.12 65)',
  grey: 'oklch(45% 0 0)',
} as const
