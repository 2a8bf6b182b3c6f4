import {
  LeftToRightListBulletIcon,
  LeftToRightListNumberIcon,
  QuoteDownIcon,
  TextBoldIcon,
  TextIcon,
  TextItalicIcon,
} from '@hugeicons/core-free-icons'
import { HugeiconsIcon, type IconSvgElement } from '@hugeicons/react'
import { useTranslation } from 'react-i18next'
import { ComposerMenu } from './ComposerMenu'
import { slashCommandLabel, type SlashCommand, type SlashCommandId } from './slash-commands'

const ICONS: Record<SlashCommandId, IconSvgElement> = {
  text: TextIcon,
  bold: TextBoldIcon,
  italic: TextItalicIcon,
  bullet: LeftToRightListBulletIcon,
  numbered: LeftToRightListNumberIcon,
  quote: QuoteDownIcon,
}

interface SlashCommandMenuProps {
  commands: SlashCommand[]
  filter: string
  selected: number
  position: { top: number; left: number }
  onHover(index: number): void
  onChoose(command: SlashCommand): void
  onClose(): void
}

export function SlashCommandMenu({ commands, filter, ...menu }: SlashCommandMenuProps) {
  const { t } = useTranslation()
  return (
    <ComposerMenu
      {...menu}
      slot="slash-command-menu"
      className="w-72"
      header={<span className="font-mono">/{filter || t('messages.slashMenu.filter')}</span>}
      heading={t('messages.slashMenu.basicBlocks')}
      rows={commands}
      rowKey={(command) => command.id}
      renderRow={(command) => (
        <>
          <span className="flex size-8 shrink-0 items-center justify-center rounded-md border bg-background">
            <HugeiconsIcon icon={ICONS[command.id]} aria-hidden data-icon={command.id} className="size-4" />
          </span>
          <span className="flex flex-col">
            <span>{slashCommandLabel(command, t)}</span>
            {command.shortcut ? (
              <span className="text-xs text-muted-foreground">
                {t('messages.slashMenu.typeToCreate', { shortcut: command.shortcut })}
              </span>
            ) : null}
          </span>
          {command.shortcut ? (
            <kbd className="ms-auto font-mono text-xs text-muted-foreground">{command.shortcut}</kbd>
          ) : null}
        </>
      )}
      empty={t('messages.slashMenu.noResults', { filter })}
      footer={
        <>
          <span>{t('messages.slashMenu.newLineHint')}</span>
          <kbd>{t('messages.slashMenu.escape')}</kbd>
        </>
      }
    />
  )
}
