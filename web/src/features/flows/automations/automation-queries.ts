import { queryOptions, useQuery } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import { batchByTurn } from '@/lib/batch-by-turn'
import { i18n } from '@/lib/i18n'
import type { Tables } from '@/lib/database.types'
import { columnAutomationKeys } from './automation-keys'

/** One rule of a board column: basic without a condition, advanced with one. */
export type ColumnAutomation = Tables<'kb_column_automations'>

export const isAdvancedRule = (rule: Pick<ColumnAutomation, 'condition'>) =>
  rule.condition !== null && rule.condition !== undefined

// A board mounts all its columns at once, and each asks for its rules: one request carries them all.
const readColumnsAutomations = batchByTurn(
  async (columnIds: string[]): Promise<ColumnAutomation[]> => {
    const { data, error } = await backendClient
      .from('kb_column_automations')
      .select('*')
      .in('column_id', columnIds)
      .order('order_index', { ascending: true })
    if (error) throw error
    return data
  },
  (rule) => rule.column_id,
)

async function fetchColumnAutomations(columnId: string): Promise<ColumnAutomation[]> {
  if (!columnId) throw new Error(i18n.t('automations.columnRequired'))
  return readColumnsAutomations(columnId)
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
