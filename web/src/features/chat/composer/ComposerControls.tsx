import { memo, type ReactNode, type RefObject } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { Tooltip, TooltipContent, TooltipTrigger } from '@/components/ui/tooltip'
import type { MarkdownTextareaHandle } from './MarkdownTextarea'

// The buttons around the text box take no part of the text: kept apart and memoised, a key press
// draws the text box alone, not the toolbar's tooltips and the footer as well.

const IS_APPLE = typeof navigator !== 'undefined' && /Mac|iPod|iPhone|iPad/.test(navigator.platform)

function ToolbarButton({
  label,
  shortcut,
  disabled,
  onClick,
  children,
}: {
  label: string
  shortcut: string
  disabled: boolean
  onClick(): void
  children: ReactNode
}) {
  return (
    <Tooltip>
      <TooltipTrigger asChild>
        <Button
          type="button"
          variant="ghost"
          size="sm"
          aria-label={label}
          disabled={disabled}
          onClick={onClick}
        >
          {children}
        </Button>
      </TooltipTrigger>
      <TooltipContent>
        {label} <kbd className="ms-1 font-mono">{shortcut}</kbd>
      </TooltipContent>
    </Tooltip>
  )
}

type Editor = RefObject<MarkdownTextareaHandle | null>

export const FormattingToolbar = memo(function FormattingToolbar({
  editor,
  disabled,
}: {
  editor: Editor
  disabled: boolean
}) {
  const { t } = useTranslation()
  return (
    <div className="flex gap-1 border-b px-2 py-1">
      <ToolbarButton
        label={t('formatting.bold')}
        shortcut={IS_APPLE ? '⌘B' : 'Ctrl+B'}
        disabled={disabled}
        onClick={() => editor.current?.applyBold()}
      >
        <b>B</b>
      </ToolbarButton>
      <ToolbarButton
        label={t('formatting.italic')}
        shortcut={IS_APPLE ? '⌘I' : 'Ctrl+I'}
        disabled={disabled}
        onClick={() => editor.current?.applyItalic()}
      >
        <i>I</i>
      </ToolbarButton>
      <ToolbarButton
        label={t('formatting.quote')}
        shortcut=">"
        disabled={disabled}
        onClick={() => editor.current?.applyQuote()}
      >
        ❝
      </ToolbarButton>
    </div>
  )
})

export const ComposerFooter = memo(function ComposerFooter({
  editor,
  disabled,
  enableMarkdown,
  showSendButton,
  canSend,
  busy,
  onSubmit,
  voiceButtons,
}: {
  editor: Editor
  disabled: boolean
  enableMarkdown: boolean
  showSendButton: boolean
  canSend: boolean
  busy: boolean
  onSubmit(): void
  /** Kept the same element between key presses by its host, so the footer stays memoised. */
  voiceButtons?: ReactNode
}) {
  const { t } = useTranslation()
  return (
    <div className="flex items-center justify-between gap-2 px-2 pb-2">
      <div className="flex gap-1">
        {enableMarkdown ? (
          <>
            <Button
              type="button"
              variant="ghost"
              size="sm"
              aria-label={t('formatting.slashCommands')}
              disabled={disabled}
              onClick={() => editor.current?.triggerSlashCommand()}
            >
              /
            </Button>
            <Button
              type="button"
              variant="ghost"
              size="sm"
              aria-label={t('formatting.mention')}
              disabled={disabled}
              onClick={() => editor.current?.triggerMention()}
            >
              @
            </Button>
          </>
        ) : null}
      </div>
      <div className="flex items-center gap-1">
        {voiceButtons}
        {showSendButton ? (
          <Button type="button" size="sm" disabled={!canSend} onClick={onSubmit}>
            {busy ? <Spinner size="sm" /> : null}
            {t('messages.send')}
          </Button>
        ) : null}
      </div>
    </div>
  )
})
