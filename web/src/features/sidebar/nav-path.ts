/** An in-workspace path under the workspace's slug; unchanged with no current workspace. */
export function workspacePath(slug: string | null | undefined, path: string): string {
  if (!slug) return path
  return path === '/' ? `/${slug}` : `/${slug}${path}`
}

/** A count as a badge shows it: nothing for none, "99+" above 99. */
export function badgeText(count: number | null | undefined): string | null {
  if (!count || count <= 0) return null
  return count > 99 ? '99+' : String(count)
}
