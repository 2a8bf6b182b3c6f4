import {
  forwardRef,
  useCallback,
  useImperativeHandle,
  useLayoutEffect,
  useRef,
  useState,
  type ClipboardEvent,
  type KeyboardEvent,
} from 'react'
import { useTranslation } from 'react-i18next'
import { textDirection } from '@/lib/text-direction'
import { cn } from '@/lib/utils'
import type { MentionCandidate } from '@/features/chat/api/chat-types'
import { insertLink, toggleBold, toggleItalic, toggleQuote, type Edit } from './formatting'
import { filterMentionCandidates, mentionHandle } from './mentions'
import { MENTION_ROWS, MentionMenu } from './MentionMenu'
import { filterSlashCommands, slashCommandLabel, type SlashCommand } from './slash-commands'
import { SlashCommandMenu } from './SlashCommandMenu'
import {
  followTrigger,
  insertTrigger,
  moveSelection,
  openedTrigger,
  replaceTrigger,
  type MenuTrigger,
} from './trigger-menu'

export interface MarkdownTextareaHandle {
  focus(): void
  applyBold(): void
  applyItalic(): void
  applyQuote(): void
  triggerSlashCommand(): void
  triggerMention(): void
}

export interface MarkdownTextareaProps {
  value: string
  onChange(value: string): void
  onKeyDown?(event: KeyboardEvent<HTMLTextAreaElement>): void
  onPaste?(event: ClipboardEvent<HTMLTextAreaElement>): void
  placeholder?: string
  disabled?: boolean
  rows?: number
  className?: string
  textareaClassName?: string
  workspaceMembers?: MentionCandidate[]
  showChannelMention?: boolean
}

const IS_APPLE = typeof navigator !== 'undefined' && /Mac|iPod|iPhone|iPad/.test(navigator.platform)

// Where the engine grows the box with its text itself, no key has to measure it.
const SIZES_ITSELF = typeof CSS !== 'undefined' && CSS.supports('field-sizing', 'content')

interface OpenMenu extends MenuTrigger {
  kind: '/' | '@'
  selected: number
  position: { top: number; left: number }
}

/** Where a menu opens: under the caret's line when there is room, else above it. */
function menuPosition(box: HTMLTextAreaElement, caret: number, height: number) {
  const style = getComputedStyle(box)
  const lineHeight = parseFloat(style.lineHeight) || 20
  const top = parseFloat(style.paddingTop) || 8
  const left = parseFloat(style.paddingLeft) || 12
  const line = box.value.slice(0, caret).split('\n').length - 1
  const lineTop = box.getBoundingClientRect().top + top + line * lineHeight - box.scrollTop
  const below = window.innerHeight - (lineTop + lineHeight) >= height
  return {
    top: below
      ? top + lineHeight * (line + 1) + 4 - box.scrollTop
      : top + lineHeight * line - height - box.scrollTop,
    left,
  }
}

export const MarkdownTextarea = forwardRef<MarkdownTextareaHandle, MarkdownTextareaProps>(
  function MarkdownTextarea(
    {
      value,
      onChange,
      onKeyDown,
      onPaste,
      placeholder,
      disabled = false,
      rows = 2,
      className,
      textareaClassName,
      workspaceMembers = [],
      showChannelMention = false,
    },
    ref,
  ) {
    const { t } = useTranslation()
    const box = useRef<HTMLTextAreaElement>(null)
    const nextSelection = useRef<[number, number] | null>(null)
    const [menu, setMenu] = useState<OpenMenu | null>(null)

    const fittedLength = useRef(-1)
    useLayoutEffect(() => {
      const el = box.current
      if (!el) return
      if (!SIZES_ITSELF) {
        // Collapsing the box to measure it lays the page out again, which a long draft cannot
        // afford on every key: a longer text only ever needs more room, so only a shorter one collapses.
        if (value.length <= fittedLength.current) el.style.height = 'auto'
        fittedLength.current = value.length
        const height = `${Math.max(60, el.scrollHeight)}px`
        if (el.style.height !== height) el.style.height = height
      }
      if (nextSelection.current) {
        el.setSelectionRange(...nextSelection.current)
        nextSelection.current = null
      }
    }, [value])

    const apply = useCallback(
      (edit: Edit) => {
        nextSelection.current = [edit.start, edit.end]
        onChange(edit.text)
      },
      [onChange],
    )

    const current = (): Edit => {
      const el = box.current
      return { text: value, start: el?.selectionStart ?? value.length, end: el?.selectionEnd ?? value.length }
    }

    const slashRows =
      menu?.kind === '/' ? filterSlashCommands(menu.filter, (command) => slashCommandLabel(command, t)) : []
    const mentionMatches =
      menu?.kind === '@' ? filterMentionCandidates(workspaceMembers, menu.filter, showChannelMention) : []
    const mentionRows = mentionMatches.slice(0, MENTION_ROWS)
    const rowCount = menu?.kind === '/' ? slashRows.length : mentionRows.length

    const followMenus = (text: string, caret: number) => {
      if (menu) {
        const followed = followTrigger(text, caret, menu.start, menu.kind)
        setMenu(
          followed
            ? { ...menu, ...followed, selected: followed.filter === menu.filter ? menu.selected : 0 }
            : null,
        )
        return
      }
      for (const kind of ['@', '/'] as const) {
        const start = openedTrigger(text, caret, kind)
        if (start !== null && box.current) {
          setMenu({
            kind,
            start,
            filter: '',
            selected: 0,
            position: menuPosition(box.current, caret, kind === '/' ? 320 : 256),
          })
          return
        }
      }
    }

    const choose = (insert: string) => {
      if (!menu) return
      const { text, caret } = replaceTrigger(value, menu, insert)
      setMenu(null)
      apply({ text, start: caret, end: caret })
    }
    const chooseCommand = (command: SlashCommand) => choose(command.insert)
    const chooseCandidate = (candidate: MentionCandidate) => choose(`@${mentionHandle(candidate)} `)

    const putTrigger = (char: '/' | '@') => {
      const { start } = current()
      const { text, caret } = insertTrigger(value, start, char)
      box.current?.focus()
      apply({ text, start: caret, end: caret })
      if (box.current)
        setMenu({
          kind: char,
          start: caret,
          filter: '',
          selected: 0,
          position: menuPosition(box.current, caret, char === '/' ? 320 : 256),
        })
    }

    useImperativeHandle(ref, () => ({
      focus: () => box.current?.focus(),
      applyBold: () => apply(toggleBold(current())),
      applyItalic: () => apply(toggleItalic(current())),
      applyQuote: () => apply(toggleQuote(current())),
      triggerSlashCommand: () => putTrigger('/'),
      triggerMention: () => putTrigger('@'),
    }))

    const handleKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
      if (menu) {
        if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
          event.preventDefault()
          setMenu({
            ...menu,
            selected: moveSelection(menu.selected, event.key === 'ArrowDown' ? 1 : -1, rowCount),
          })
          return
        }
        if ((event.key === 'Enter' || event.key === 'Tab') && rowCount > 0) {
          event.preventDefault()
          if (menu.kind === '/') chooseCommand(slashRows[menu.selected] ?? slashRows[0]!)
          else chooseCandidate(mentionRows[menu.selected] ?? mentionRows[0]!)
          return
        }
        if (event.key === 'Escape') {
          event.preventDefault()
          event.stopPropagation()
          setMenu(null)
          return
        }
      }
      const mod = IS_APPLE ? event.metaKey : event.ctrlKey
      const key = event.key.toLowerCase()
      if (mod && !event.altKey && (key === 'b' || key === 'i' || key === 'k')) {
        // The editor's own keys: nothing app-wide reacts to them as well.
        event.preventDefault()
        event.stopPropagation()
        apply(
          key === 'b' ? toggleBold(current()) : key === 'i' ? toggleItalic(current()) : insertLink(current()),
        )
        return
      }
      onKeyDown?.(event)
    }

    const closeMenu = useCallback(() => setMenu(null), [])

    return (
      <div data-slot="markdown-textarea" className={cn('relative', className)}>
        <textarea
          ref={box}
          value={value}
          rows={rows}
          dir={textDirection(value)}
          disabled={disabled}
          placeholder={placeholder}
          className={cn(
            'max-h-[40vh] min-h-15 w-full resize-none overflow-y-auto [field-sizing:content] bg-transparent px-3 py-2 text-sm leading-5 outline-none placeholder:text-muted-foreground disabled:cursor-not-allowed',
            textareaClassName,
          )}
          onChange={(event) => {
            onChange(event.target.value)
            followMenus(event.target.value, event.target.selectionStart)
          }}
          onSelect={(event) => {
            const el = event.currentTarget
            if (menu && el.selectionStart < menu.start) setMenu(null)
          }}
          onKeyDown={handleKeyDown}
          onPaste={onPaste}
        />
        {menu?.kind === '/' ? (
          <SlashCommandMenu
            commands={slashRows}
            filter={menu.filter}
            selected={menu.selected}
            position={menu.position}
            onHover={(selected) => setMenu({ ...menu, selected })}
            onChoose={chooseCommand}
            onClose={closeMenu}
          />
        ) : null}
        {menu?.kind === '@' ? (
          <MentionMenu
            shown={mentionRows}
            total={mentionMatches.length}
            filter={menu.filter}
            selected={menu.selected}
            position={menu.position}
            onHover={(selected) => setMenu({ ...menu, selected })}
            onChoose={chooseCandidate}
            onClose={closeMenu}
          />
        ) : null}
      </div>
    )
  },
)
MarkdownTextarea.displayName = 'MarkdownTextarea'
