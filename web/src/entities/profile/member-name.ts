/** The name fields of a person's public profile. */
export type MemberProfileName = {
  full_name?: string | null
  username?: string | null
}

/** A row that embeds the person's profile, as membership reads return them. */
export type RowWithMemberProfile = {
  kb_profiles?: MemberProfileName | null
}

/** A person's shown name: the full name, else the username, else "Unknown". */
export function getMemberDisplayName(row: RowWithMemberProfile | null | undefined): string {
  const profile = row?.kb_profiles
  return profile?.full_name || profile?.username || 'Unknown'
}
