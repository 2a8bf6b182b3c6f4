import { useTranslation } from 'react-i18next'
import { Tooltip, TooltipContent, TooltipTrigger } from '@/components/ui/tooltip'
import { cn } from '@/lib/utils'
import { GROUP_COLORS, type GroupColor } from './group-types'

/** One circle per colour of the palette; the chosen one is ringed and a little larger. */
export function GroupColorPicker({
  value,
  onChange,
  disabled = false,
}: {
  value: GroupColor
  onChange: (color: GroupColor) => void
  disabled?: boolean
}) {
  const { t } = useTranslation()
  return (
    <div role="radiogroup" aria-label={t('groups.form.color')} className="flex flex-wrap gap-2">
      {GROUP_COLORS.map((color) => {
        const chosen = color.value === value
        return (
          <Tooltip key={color.value}>
            <TooltipTrigger asChild>
              <button
                type="button"
                role="radio"
                aria-checked={chosen}
                aria-label={t(color.name)}
                disabled={disabled}
                data-color={color.value}
                className={cn(
                  'size-8 rounded-full border-2 transition-transform outline-none focus-visible:ring-[3px] focus-visible:ring-ring/50 disabled:opacity-50',
                  chosen ? 'scale-110 border-foreground' : 'border-transparent hover:scale-105',
                )}
                style={{ backgroundColor: color.value }}
                onClick={() => onChange(color.value)}
              />
            </TooltipTrigger>
            <TooltipContent>{t(color.name)}</TooltipContent>
          </Tooltip>
        )
      })}
    </div>
  )
}
