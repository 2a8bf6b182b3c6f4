import { useMutation, useQueryClient } from '@tanstack/react-query'
import type { AutomationRuleType } from '@tarmelo/automation-formula'
import { backendClient } from '@/lib/backend-client'
import type { Json } from '@/lib/database.types'
import { changedRow, changedRows } from '@/lib/row-writes'
import { signedInUserId } from '@/stores/signed-in-user'
import { columnAutomationKeys } from './automation-keys'
import type { ColumnAutomation } from './automation-queries'

/**
 * A rule as the client adds it. Its author and its place among the column's rules of its kind are
 * the server's to set, so two people adding at once never get the same position.
 */
export interface NewColumnAutomation {
  column_id: string
  rule_type: AutomationRuleType
  rule_config: Json
  condition: Json | null
  formula_text: string | null
}

export type ColumnAutomationChanges = Partial<
  Pick<ColumnAutomation, 'rule_type' | 'rule_config' | 'condition' | 'formula_text' | 'is_enabled'>
>

function useRefreshColumn() {
  const cache = useQueryClient()
  return (columnId: string) => {
    void cache.invalidateQueries({ queryKey: columnAutomationKeys.column(columnId) })
    void cache.invalidateQueries({ queryKey: columnAutomationKeys.all })
  }
}

export function useCreateColumnAutomation() {
  const refresh = useRefreshColumn()
  return useMutation({
    mutationFn: async (rule: NewColumnAutomation): Promise<ColumnAutomation> => {
      signedInUserId()
      return changedRow(
        backendClient.from('kb_column_automations').insert(rule).select().single(),
        'createAutomation',
      )
    },
    onSuccess: (rule) => refresh(rule.column_id),
  })
}

export function useUpdateColumnAutomation() {
  const refresh = useRefreshColumn()
  return useMutation({
    mutationFn: async ({
      id,
      updates,
    }: {
      id: string
      columnId: string
      updates: ColumnAutomationChanges
    }): Promise<ColumnAutomation> => {
      signedInUserId()
      return changedRow(
        backendClient.from('kb_column_automations').update(updates).eq('id', id).select().single(),
        'updateAutomation',
      )
    },
    onSuccess: (_rule, { columnId }) => refresh(columnId),
  })
}

export function useToggleColumnAutomation() {
  const refresh = useRefreshColumn()
  return useMutation({
    mutationFn: async ({ id, isEnabled }: { id: string; columnId: string; isEnabled: boolean }) => {
      signedInUserId()
      return changedRow(
        backendClient
          .from('kb_column_automations')
          .update({ is_enabled: isEnabled })
          .eq('id', id)
          .select()
          .single(),
        'updateAutomation',
      )
    },
    onSuccess: (_rule, { columnId }) => refresh(columnId),
  })
}

export function useDeleteColumnAutomation() {
  const refresh = useRefreshColumn()
  return useMutation({
    mutationFn: async ({ id }: { id: string; columnId: string }) => {
      signedInUserId()
      await changedRows(
        backendClient.from('kb_column_automations').delete().eq('id', id).select('id'),
        'deleteAutomation',
      )
    },
    onSuccess: (_data, { columnId }) => refresh(columnId),
  })
}

/** New positions of a column's rules of one kind, written in one transaction, all or none. */
export function useReorderColumnAutomations() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({
      columnId,
      automations,
    }: {
      columnId: string
      automations: { id: string; order_index: number }[]
    }) => {
      signedInUserId()
      const { error } = await backendClient.rpc('kb_reorder_column_automations', {
        p_column_id: columnId,
        p_entries: automations,
      })
      if (error) throw error
    },
    onSuccess: (_data, { columnId }) =>
      void cache.invalidateQueries({ queryKey: columnAutomationKeys.column(columnId) }),
  })
}
