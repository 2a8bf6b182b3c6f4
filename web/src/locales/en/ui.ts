export const ui = {
  loading: 'Loading',
  create: 'Create',
  remove: 'Remove',
  clearAll: 'Clear all',
  drag: {
    instructions:
      'To pick up a card or column, press space or enter.\nWhile dragging, use the arrow keys to move it.\nPress space or enter again to drop it in its new place, or press escape to cancel.',
    column: {
      pickedUp: 'Picked up column at position {{position}} of {{total}}',
      movedTo: 'Column is now at position {{position}} of {{total}}',
      droppedAt: 'Column was dropped at position {{position}} of {{total}}',
      cancelled: 'Dragging was cancelled. Column was dropped.',
    },
    card: {
      pickedUp: 'Picked up card at position {{position}} of {{total}}',
      movedTo: 'Card is now at position {{position}} of {{total}}',
      movedToColumn: 'Card is now at position {{position}} of {{total}} in {{column}}',
      droppedAt: 'Card was dropped at position {{position}} of {{total}}',
      droppedAtColumn: 'Card was dropped at position {{position}} of {{total}} in {{column}}',
      cancelled: 'Dragging was cancelled. Card was dropped.',
    },
  },
}
