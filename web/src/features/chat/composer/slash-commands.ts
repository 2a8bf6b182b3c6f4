import type { TFunction } from 'i18next'

export type SlashCommandId = 'text' | 'bold' | 'italic' | 'bullet' | 'numbered' | 'quote'

export interface SlashCommand {
  id: SlashCommandId
  label: string
  insert: string
  shortcut: string | null
  keywords: string[]
}

export const SLASH_COMMANDS: readonly SlashCommand[] = [
  { id: 'text', label: 'Text', insert: '', shortcut: null, keywords: ['text', 'paragraph', 'plain'] },
  { id: 'bold', label: 'Bold', insert: '**bold**', shortcut: '**', keywords: ['bold', 'strong', 'b'] },
  {
    id: 'italic',
    label: 'Italic',
    insert: '*italic*',
    shortcut: '*',
    keywords: ['italic', 'emphasis', 'em', 'i'],
  },
  {
    id: 'bullet',
    label: 'Bulleted list',
    insert: '- ',
    shortcut: '-',
    keywords: ['bullet', 'list', 'ul', 'unordered'],
  },
  {
    id: 'numbered',
    label: 'Numbered list',
    insert: '1. ',
    shortcut: '1.',
    keywords: ['numbered', 'list', 'ol', 'ordered', 'number'],
  },
  { id: 'quote', label: 'Quote', insert: '> ', shortcut: '>', keywords: ['quote', 'blockquote', 'citation'] },
]

/** The commands whose label, shown label (in the user's language) or a keyword holds the filter. */
export function filterSlashCommands(
  filter: string,
  shownLabel: (command: SlashCommand) => string = (command) => command.label,
): SlashCommand[] {
  const needle = filter.toLowerCase()
  return SLASH_COMMANDS.filter(
    (c) =>
      c.label.toLowerCase().includes(needle) ||
      shownLabel(c).toLowerCase().includes(needle) ||
      c.keywords.some((k) => k.includes(needle)),
  )
}

/** A command's label in the user's language. */
export const slashCommandLabel = (command: SlashCommand, t: TFunction): string =>
  t(`messages.slashMenu.commands.${command.id}`)
