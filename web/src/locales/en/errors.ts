export const errors = {
  generic: 'Something went wrong',
  tryAgain: 'Please try again',
  failedToDelete: 'Failed to delete',
  failedToSave: 'Failed to save',
  failedToLoad: 'Failed to load',
  accessDenied: 'Access denied',
}
