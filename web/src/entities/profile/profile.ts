import type { LanguageCode } from '@/lib/languages'
import type { ShortcutBinding, ShortcutId } from '@/lib/shortcuts'

export interface ProfilePreferences {
  keyboard_shortcuts?: Partial<Record<ShortcutId, ShortcutBinding>>
  [member: string]: unknown
}

/** A user's public row in kb_profiles. */
export interface Profile {
  id: string
  username: string | null
  full_name: string | null
  avatar_url: string | null
  language: LanguageCode | null
  preferences: ProfilePreferences | null
  is_super_admin: boolean
  last_workspace_id: string | null
  updated_at: string | null
}
