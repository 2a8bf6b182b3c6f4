import { queryOptions, useQuery } from '@tanstack/react-query'
import DataLoader from 'dataloader'
import { backendClient } from '@/lib/backend-client'
import { i18n } from '@/lib/i18n'
import type { Tables } from '@/lib/database.types'
import { columnAutomationKeys } from './automation-keys'

/** One rule of a board column: basic without a condition, advanced with one. */
export type ColumnAutomation = Tables<'kb_column_automations'>

export const isAdvancedRule = (rule: Pick<ColumnAutomation, 'condition'>) =>
  rule.condition !== null && rule.condition !== undefined

// A board mounts all its columns at once, and each asks for its rules: one request carries them all.
// The query cache keeps the rows, so the loader keeps none.
const columnsAutomations = new DataLoader<string, ColumnAutomation[]>(
  async (columnIds) => {
    const { data, error } = await backendClient
      .from('kb_column_automations')
      .select('*')
      .in('column_id', [...columnIds])
      .order('order_index', { ascending: true })
    if (error) throw error
    return columnIds.map((id) => data.filter((rule) => rule.column_id === id))
  },
  { cache: false },
)

async function fetchColumnAutomations(columnId: string): Promise<ColumnAutomation[]> {
  if (!columnId) throw new Error(i18n.t('automations.columnRequired'))
  return columnsAutomations.load(columnId)
}

export function columnAutomationsQuery(columnId: string | undefined) {
  return queryOptions({
    queryKey: columnAutomationKeys.column(columnId ?? ''),
    queryFn: () => fetchColumnAutomations(columnId ?? ''),
    enabled: !!columnId,
  })
}

/** A column's rules in their stored order, basic and advanced together. */
export function useColumnAutomations(columnId: string | undefined) {
  return useQuery(columnAutomationsQuery(columnId))
}
