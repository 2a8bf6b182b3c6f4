import { arrayMove } from '@dnd-kit/sortable'

/** The new positions when a rule is dropped on another: every rule with its 0-based place. */
export function reorderedPositions(
  rules: readonly { id: string }[],
  movedId: string,
  overId: string,
): { id: string; order_index: number }[] | null {
  const from = rules.findIndex((rule) => rule.id === movedId)
  const to = rules.findIndex((rule) => rule.id === overId)
  if (from < 0 || to < 0 || from === to) return null
  return arrayMove([...rules], from, to).map((rule, index) => ({ id: rule.id, order_index: index }))
}
