import { useMutation, useQueryClient, type QueryKey } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import type { OrderEntry } from './flow-types'
import { applyOrder } from './reorder-cache'

interface ReorderOptions<Input> {
  /** The cached list the new order shows in at once. */
  key: (input: Input) => QueryKey
  entries: (input: Input) => OrderEntry[]
  /** The procedure that writes every position in one transaction. */
  procedure: 'kb_reorder_flows' | 'kb_reorder_columns'
  /** More entries to refresh once the write has settled. */
  alsoRefresh?: (input: Input) => QueryKey[]
}

/**
 * A reorder: the cached list changes first, the backend writes every position or none, a failure
 * puts the list back as it stood when this reorder began, and the list is then read again.
 */
export function useOptimisticReorder<Input>(options: ReorderOptions<Input>) {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async (input: Input) => {
      const { error } = await backendClient.rpc(options.procedure, { p_entries: options.entries(input) })
      if (error) throw error
    },
    onMutate: async (input: Input) => {
      const key = options.key(input)
      await cache.cancelQueries({ queryKey: key })
      const snapshot = cache.getQueryData(key)
      cache.setQueryData(key, (rows: { id: string; order_index: number | null }[] | undefined) =>
        rows ? applyOrder(rows, options.entries(input)) : rows,
      )
      return { key, snapshot }
    },
    onError: (_error, _input, context) => {
      if (context) cache.setQueryData(context.key, context.snapshot)
    },
    onSettled: (_data, _error, input) => {
      for (const key of [options.key(input), ...(options.alsoRefresh?.(input) ?? [])])
        void cache.invalidateQueries({ queryKey: key })
    },
  })
}
