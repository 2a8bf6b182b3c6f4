export const formatting = {
  bold: 'Bold',
  italic: 'Italic',
  quote: 'Quote',
  slashCommands: 'Slash commands',
  mention: 'Mention someone',
}
