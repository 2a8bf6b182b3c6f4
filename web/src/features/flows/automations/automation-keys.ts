/** The cache keys of column automation rules; invalidation matches by prefix. */
export const columnAutomationKeys = {
  all: ['column-automations'] as const,
  column: (columnId: string) => ['column-automations', columnId] as const,
}
