// The members of a workspace are read by several areas (the members page, the group dialogs, the
// chat's mentions); the workspace area's key factory names this key as its `members` entry. It
// stands alone so the key factory, which the board's first reads load, brings no toasts with it.
export const workspaceMembersKey = (workspaceId: string | null | undefined) =>
  ['workspaces', workspaceId ?? '', 'members'] as const
