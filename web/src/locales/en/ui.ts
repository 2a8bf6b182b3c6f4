export const ui = {
  loading: 'Loading',
  create: 'Create',
  remove: 'Remove',
  clearAll: 'Clear all',
}
