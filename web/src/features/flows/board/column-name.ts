/** The longest column name the backend stores; the add and edit forms refuse a longer one. */
export const COLUMN_NAME_MAX_LENGTH = 50

/** The translation key of what is wrong with a typed column name's length, if anything. */
export function columnNameTooLong(name: string): 'kanban.columnNameTooLong' | undefined {
  return name.trim().length > COLUMN_NAME_MAX_LENGTH ? 'kanban.columnNameTooLong' : undefined
}
