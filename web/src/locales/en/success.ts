export const success = {
  saved: 'Saved successfully',
  deleted: 'Deleted successfully',
  created: 'Created successfully',
}
