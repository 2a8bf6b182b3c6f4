import { workspaceMembersKey } from '@/entities/workspace/workspace-members-key'

/** Every cache key of the workspace area; invalidation matches by prefix. */
export const workspaceKeys = {
  all: ['workspaces'] as const,
  list: () => ['workspaces', 'list'] as const,
  workspace: (id: string | null | undefined) => ['workspaces', id ?? ''] as const,
  bySlug: (slug: string | null | undefined) => ['workspaces', 'slug', slug ?? ''] as const,
  slugCheck: (slug: string) => ['workspaces', 'slug-check', slug] as const,
  members: workspaceMembersKey,
  invites: (id: string | null | undefined) => ['workspaces', id ?? '', 'invites'] as const,
  profile: () => ['profile'] as const,
}
