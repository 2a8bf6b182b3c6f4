import { Search01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState } from 'react'
import { useTranslation } from 'react-i18next'
import { Input } from '@/components/ui/input'
import { Tooltip, TooltipContent, TooltipTrigger } from '@/components/ui/tooltip'
import { cn } from '@/lib/utils'
import { DEFAULT_FLOW_ICON, findFlowIcon, searchFlowIcons, type FlowIconId } from './flow-icons'

export interface IconPickerProps {
  /** The chosen icon id, or empty for none chosen (the default is then shown as selected). */
  value: string
  onChange: (id: FlowIconId) => void
  disabled?: boolean
}

/** A searchable grid of the flow icons. */
export function IconPicker({ value, onChange, disabled = false }: IconPickerProps) {
  const { t } = useTranslation()
  const [query, setQuery] = useState('')
  const shownName = (id: FlowIconId) => t(`flows.icons.names.${id}`)
  const found = searchFlowIcons(query, shownName)
  const selected = value || DEFAULT_FLOW_ICON
  const chosen = value ? findFlowIcon(value) : undefined

  return (
    <div data-slot="icon-picker" className="flex flex-col gap-2">
      <div className="relative">
        <HugeiconsIcon
          icon={Search01Icon}
          aria-hidden
          className="pointer-events-none absolute start-2.5 top-1/2 size-4 -translate-y-1/2 text-muted-foreground"
        />
        <Input
          value={query}
          disabled={disabled}
          placeholder={t('flows.icons.search')}
          aria-label={t('flows.icons.search')}
          className="ps-8"
          onChange={(event) => setQuery(event.target.value)}
        />
      </div>
      <div role="listbox" className="grid max-h-[200px] grid-cols-8 gap-1 overflow-y-auto p-1">
        {found.map((icon) => {
          const isSelected = icon.id === selected
          return (
            <Tooltip key={icon.id}>
              <TooltipTrigger asChild>
                <button
                  type="button"
                  role="option"
                  aria-selected={isSelected}
                  aria-label={shownName(icon.id)}
                  disabled={disabled}
                  data-icon={icon.id}
                  className={cn(
                    'flex size-9 items-center justify-center rounded-md border border-transparent transition-transform hover:bg-accent disabled:opacity-50',
                    isSelected && 'scale-110 border-primary bg-primary/10 text-primary',
                  )}
                  onClick={() => onChange(icon.id)}
                >
                  <HugeiconsIcon icon={icon.icon} size={18} />
                </button>
              </TooltipTrigger>
              <TooltipContent>{shownName(icon.id)}</TooltipContent>
            </Tooltip>
          )
        })}
      </div>
      {found.length === 0 ? (
        <p className="text-sm text-muted-foreground">{t('flows.icons.noMatch', { query })}</p>
      ) : null}
      {value ? (
        <p className="text-xs text-muted-foreground">
          {t('flows.icons.selected', { name: chosen ? shownName(chosen.id) : t('flows.icons.default') })}
        </p>
      ) : null}
    </div>
  )
}
