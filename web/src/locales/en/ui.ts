export const ui = {
  loading: 'Loading',
  create: 'Create',
  remove: 'Remove',
  clearAll: 'Clear all',
  toggleSidebar: 'Toggle Sidebar',
  drag: {
    instructions:
      'To pick up a kanban item or column, press space or enter.\nWhile dragging, use the arrow keys to move the item.\nPress space or enter again to drop the item in its new position, or press escape to cancel.',
    column: {
      pickedUp: 'Picked up column at position {{position}} of {{total}}',
      movedTo: 'column is now at position {{position}} of {{total}}',
      droppedAt: 'column was dropped at position {{position}} of {{total}}',
      cancelled: 'Dragging was cancelled. column was dropped.',
    },
    item: {
      pickedUp: 'Picked up item at position {{position}} of {{total}}',
      movedTo: 'item is now at position {{position}} of {{total}}',
      movedToColumn: 'item is now at position {{position}} of {{total}} in {{column}}',
      droppedAt: 'item was dropped at position {{position}} of {{total}}',
      droppedAtColumn: 'item was dropped at position {{position}} of {{total}} in {{column}}',
      cancelled: 'Dragging was cancelled. item was dropped.',
    },
  },
}
