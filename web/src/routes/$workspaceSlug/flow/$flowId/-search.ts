/** The task the board scrolls to and marks, passed on as it came. */
export function validateKanbanSearch(search: Record<string, unknown>): { highlightTask?: unknown } {
  return 'highlightTask' in search ? { highlightTask: search.highlightTask } : {}
}
