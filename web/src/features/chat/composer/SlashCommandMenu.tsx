import { useEffect, useRef } from 'react'
import { useTranslation } from 'react-i18next'
import { cn } from '@/lib/utils'
import { slashCommandLabel, type SlashCommand } from './slash-commands'

interface SlashCommandMenuProps {
  commands: SlashCommand[]
  filter: string
  selected: number
  position: { top: number; left: number }
  onHover(index: number): void
  onChoose(command: SlashCommand): void
  onClose(): void
}

export function SlashCommandMenu({
  commands,
  filter,
  selected,
  position,
  onHover,
  onChoose,
  onClose,
}: SlashCommandMenuProps) {
  const { t } = useTranslation()
  const box = useRef<HTMLDivElement>(null)
  useEffect(() => {
    box.current?.querySelector('[data-selected="true"]')?.scrollIntoView({ block: 'nearest' })
  }, [selected])
  useEffect(() => {
    const away = (event: MouseEvent) => {
      if (!box.current?.contains(event.target as Node)) onClose()
    }
    document.addEventListener('mousedown', away)
    return () => document.removeEventListener('mousedown', away)
  }, [onClose])
  return (
    <div
      ref={box}
      data-slot="slash-command-menu"
      role="listbox"
      className="absolute z-50 w-72 overflow-hidden rounded-md border bg-popover text-popover-foreground shadow-md"
      style={position}
    >
      <div className="border-b px-3 py-2 font-mono text-xs text-muted-foreground">
        /{filter || t('messages.slashMenu.filter', 'Filter...')}
      </div>
      <div className="max-h-64 overflow-y-auto p-1">
        <div className="px-2 py-1 text-xs font-medium text-muted-foreground">
          {t('messages.slashMenu.basicBlocks', 'Basic blocks')}
        </div>
        {commands.length === 0 ? (
          <div className="px-2 py-3 text-sm text-muted-foreground">
            {t('messages.slashMenu.noResults', 'No results for "{{filter}}"', { filter })}
          </div>
        ) : (
          commands.map((command, i) => (
            <button
              key={command.id}
              type="button"
              role="option"
              aria-selected={i === selected}
              data-selected={i === selected}
              className={cn(
                'flex w-full items-center justify-between gap-2 rounded-sm px-2 py-1.5 text-start text-sm',
                i === selected && 'bg-accent text-accent-foreground',
              )}
              onMouseEnter={() => onHover(i)}
              onMouseDown={(event) => {
                event.preventDefault()
                onChoose(command)
              }}
            >
              <span className="flex flex-col">
                <span>{slashCommandLabel(command, t)}</span>
                {command.shortcut ? (
                  <span className="text-xs text-muted-foreground">
                    {t('messages.slashMenu.typeToCreate', 'Type {{shortcut}} to create', {
                      shortcut: command.shortcut,
                    })}
                  </span>
                ) : null}
              </span>
              {command.shortcut ? (
                <kbd className="font-mono text-xs text-muted-foreground">{command.shortcut}</kbd>
              ) : null}
            </button>
          ))
        )}
      </div>
      <div className="flex justify-between border-t px-3 py-1.5 text-xs text-muted-foreground">
        <span>{t('messages.slashMenu.newLineHint', "Type '/' on a new line")}</span>
        <kbd>{t('messages.slashMenu.escape', 'esc')}</kbd>
      </div>
    </div>
  )
}
