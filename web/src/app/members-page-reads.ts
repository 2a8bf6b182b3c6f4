import type { QueryClient } from '@tanstack/react-query'
import { workspaceMembersQuery } from '@/entities/workspace/workspace-members'
import { isManagerRole } from '@/features/workspaces/members/member-rights'
import {
  workspaceEmailInvitesQuery,
  workspaceJoinRequestsQuery,
} from '@/features/workspaces/members/members-queries'
import { workspaceQueries } from '@/features/workspaces/workspace-queries'
import { useAuthStore } from '@/stores/auth-store'

/**
 * Starts the members page's reads under the keys the page reads (its members, and for owners and
 * admins the pending requests and invitations), so they travel while the page's code loads.
 */
export function prefetchMembersPage(cache: QueryClient, workspaceSlug: string): void {
  const userId = useAuthStore.getState().user?.id
  if (!userId) return
  void cache
    .ensureQueryData(workspaceQueries.bySlug(userId, workspaceSlug))
    .then((workspace) => {
      if (!workspace || workspace.is_personal) return
      const reads = [cache.prefetchQuery(workspaceMembersQuery(userId, workspace.id))]
      if (isManagerRole(workspace.role))
        reads.push(
          cache.prefetchQuery(workspaceJoinRequestsQuery(workspace.id)),
          cache.prefetchQuery(workspaceEmailInvitesQuery(workspace.id)),
        )
      return Promise.all(reads)
    })
    // The page reads the same entries and shows their failures.
    .catch(() => {})
}
