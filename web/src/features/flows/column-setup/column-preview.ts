export interface PreviewColumn {
  id: string
  name: string
}

export const MIN_PREVIEW_COLUMNS = 3
export const MAX_PREVIEW_COLUMNS = 7
export const PREVIEW_NAME_MAX_LENGTH = 50
export const MIN_DESCRIPTION_LENGTH = 10

export const previewColumns = (names: string[]): PreviewColumn[] =>
  names.map((name) => ({ id: crypto.randomUUID(), name }))

export const canAddColumn = (columns: PreviewColumn[]) => columns.length < MAX_PREVIEW_COLUMNS
export const canRemoveColumn = (columns: PreviewColumn[]) => columns.length > MIN_PREVIEW_COLUMNS
export const canAcceptColumns = (columns: PreviewColumn[]) => columns.length >= MIN_PREVIEW_COLUMNS

/** The name a rename leaves: the trimmed text when it is 1 to 50 characters, else the old name. */
export function renamedColumn(old: string, typed: string): string {
  const name = typed.trim()
  return name.length >= 1 && name.length <= PREVIEW_NAME_MAX_LENGTH ? name : old
}

/** How many more characters a description needs, counted as typed; 0 once it may be sent or while empty. */
export function charactersMissing(description: string): number {
  return description.length >= 1 && description.length < MIN_DESCRIPTION_LENGTH
    ? MIN_DESCRIPTION_LENGTH - description.length
    : 0
}

export const describesEnough = (description: string) => description.trim().length >= MIN_DESCRIPTION_LENGTH
