import type { WorkspaceMember } from '@/entities/workspace/workspace-members'
import type { WorkspaceGroup } from '@/entities/group/workspace-groups'

/** The names the rule texts show for the ids they hold; none for an id not known. */
export interface RuleNames {
  userName: (id: string) => string | undefined
  groupName: (id: string) => string | undefined
}

export function ruleNames(members: readonly WorkspaceMember[], groups: readonly WorkspaceGroup[]): RuleNames {
  return {
    userName: (id) => {
      const member = members.find((m) => m.user_id === id)
      if (!member) return undefined
      // A member without any name has none to show, unlike the menus' "Unknown".
      return member.kb_profiles?.full_name || member.kb_profiles?.username || undefined
    },
    groupName: (id) => groups.find((g) => g.id === id)?.name,
  }
}
