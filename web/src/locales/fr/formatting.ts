import type { formatting as en } from '@/locales/en/formatting'

export const formatting = {
  bold: 'Gras',
  italic: 'Italique',
  quote: 'Citation',
  slashCommands: 'Commandes slash',
  mention: 'Mentionner quelqu’un',
} satisfies Record<keyof typeof en, string>
