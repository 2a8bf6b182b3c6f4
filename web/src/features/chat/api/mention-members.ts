import { queryOptions, useQuery } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import { useWorkspaceStore } from '@/stores/workspace'
import { workspaceMembersQuery } from '@/entities/workspace/workspace-members'
import { mentionMembersKey, taskMentionMembersKey } from './chat-keys'
import type { Channel, ChatProfile, MentionCandidate } from './chat-types'
import { useUserId } from '@/stores/signed-in-user'

type ProfileRow = { kb_profiles: ChatProfile | null }

const profilesOf = (rows: ProfileRow[] | null): MentionCandidate[] =>
  (rows ?? []).map((row) => row.kb_profiles).filter((p): p is ChatProfile => !!p)

function firstOfEach(candidates: MentionCandidate[]): MentionCandidate[] {
  const seen = new Set<string>()
  return candidates.filter((c) => !seen.has(c.id) && !!seen.add(c.id))
}

const PROFILE = 'kb_profiles (id, full_name, username, avatar_url)'

/** A task's assignees, then the members of its assigned groups. */
export const taskMentionMembersQuery = (taskId: string | undefined) =>
  queryOptions({
    queryKey: taskMentionMembersKey(taskId),
    enabled: !!taskId,
    queryFn: async (): Promise<MentionCandidate[]> => {
      const assignees = await backendClient
        .from('kb_task_assignees')
        .select(PROFILE)
        .eq('task_id', taskId ?? '')
      if (assignees.error) throw assignees.error
      const groups = await backendClient
        .from('kb_task_group_assignees')
        .select('group_id')
        .eq('task_id', taskId ?? '')
      if (groups.error) throw groups.error
      const groupIds = groups.data.map((g) => g.group_id)
      let members: MentionCandidate[] = []
      if (groupIds.length > 0) {
        const { data, error } = await backendClient
          .from('kb_group_members')
          .select('kb_profiles!kb_group_members_user_id_fkey (id, full_name, username, avatar_url)')
          .in('group_id', groupIds)
        if (error) throw error
        members = profilesOf(data as unknown as ProfileRow[])
      }
      return firstOfEach([...profilesOf(assignees.data as unknown as ProfileRow[]), ...members])
    },
  })

const flowMembersQuery = (id: string | undefined) =>
  queryOptions({
    queryKey: mentionMembersKey('flow', id),
    enabled: !!id,
    queryFn: async (): Promise<MentionCandidate[]> => {
      const { data, error } = await backendClient
        .from('kb_flow_members')
        .select(PROFILE)
        .eq('flow_id', id ?? '')
      if (error) throw error
      return firstOfEach(profilesOf(data as unknown as ProfileRow[]))
    },
  })

/** Whom a channel's composer offers to mention. */
export function useMentionMembers(channel: Channel | null | undefined): {
  members: MentionCandidate[]
  isLoading: boolean
} {
  const userId = useUserId()
  const signedIn = !!userId
  const workspaceId = useWorkspaceStore((state) => state.currentWorkspaceId) ?? undefined
  const scope = !channel
    ? 'none'
    : channel.task_id
      ? 'task'
      : channel.flow_id
        ? 'flow'
        : channel.channel_type
          ? 'conversation'
          : 'workspace'
  const task = useQuery({
    ...taskMentionMembersQuery(channel?.task_id ?? undefined),
    enabled: signedIn && scope === 'task',
  })
  const flow = useQuery({
    ...flowMembersQuery(channel?.flow_id ?? undefined),
    enabled: signedIn && scope === 'flow',
  })
  const workspace = useQuery({
    ...workspaceMembersQuery(userId, workspaceId),
    enabled: signedIn && scope === 'workspace' && !!workspaceId,
  })
  switch (scope) {
    case 'task':
      return { members: task.data ?? [], isLoading: task.isLoading }
    case 'flow':
      return { members: flow.data ?? [], isLoading: flow.isLoading }
    case 'workspace':
      return { members: profilesOf(workspace.data ?? null), isLoading: workspace.isLoading }
    case 'conversation':
      return {
        members: profilesOf((channel?.kb_channel_members ?? []) as ProfileRow[]),
        isLoading: false,
      }
    default:
      return { members: [], isLoading: false }
  }
}
