// Loaded with import() once the page runs, as the app's route scripts are.
export const source = 'embedded'
