/** Pinned channels first; otherwise, and among each kind, the list's own order. */
export function pinnedFirst<C extends { id: string }>(channels: C[], pinnedIds: ReadonlySet<string>): C[] {
  return [...channels.filter((c) => pinnedIds.has(c.id)), ...channels.filter((c) => !pinnedIds.has(c.id))]
}
