/** An in-workspace path under the workspace's slug; unchanged with no current workspace. */
export function workspacePath(slug: string | null | undefined, path: string): string {
  if (!slug) return path
  return path === '/' ? `/${slug}` : `/${slug}${path}`
}
