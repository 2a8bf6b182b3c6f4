import { useTranslation } from 'react-i18next'
import { Label } from '@/components/ui/label'
import { cn } from '@/lib/utils'
import { useColorThemeStore } from '@/stores/color-theme-store'
import { COLOR_THEME_OPTIONS } from './color-theme-options'

export function ColorThemePicker() {
  const { t } = useTranslation()
  const colorTheme = useColorThemeStore((state) => state.colorTheme)
  const setColorTheme = useColorThemeStore((state) => state.setColorTheme)
  return (
    <div className="space-y-3">
      <div>
        <Label>{t('account.colorTheme')}</Label>
        <p className="mt-1 text-sm text-muted-foreground">{t('account.colorThemeDescription')}</p>
      </div>
      <div className="flex flex-wrap gap-3">
        {COLOR_THEME_OPTIONS.map((option) => (
          <button
            key={option.value}
            type="button"
            aria-pressed={colorTheme === option.value}
            onClick={() => setColorTheme(option.value)}
            className={cn(
              'flex items-center gap-3 rounded-lg border-2 px-3 py-2 text-sm transition-colors',
              colorTheme === option.value ? 'border-primary bg-accent' : 'border-border hover:bg-muted/50',
            )}
          >
            <span className="flex gap-1">
              <span className="size-8 rounded-md" style={{ background: option.primary }} />
              <span className="size-8 rounded-md border" style={{ background: option.background }} />
            </span>
            {t(option.label)}
          </button>
        ))}
      </div>
    </div>
  )
}
