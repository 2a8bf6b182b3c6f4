export type ChannelType = 'dm' | 'group_dm' | null

/** The public fields of a person's profile, as chat reads embed them. */
export interface ChatProfile {
  id: string
  username: string | null
  full_name: string | null
  avatar_url: string | null
}

export interface ChannelMember {
  id: string
  channel_id?: string
  user_id: string
  joined_at: string
  last_read_at: string | null
  kb_profiles: ChatProfile | null
}

export interface Channel {
  id: string
  name: string
  description: string | null
  workspace_id: string | null
  flow_id: string | null
  task_id: string | null
  is_private: boolean
  is_archived: boolean
  channel_type: ChannelType
  created_by: string | null
  created_at: string
  updated_at: string
  kb_channel_members?: ChannelMember[]
}

export interface TaskChannel extends Omit<Channel, 'kb_channel_members'> {
  message_count: number
}

export interface MessageAttachment {
  id: string
  message_id: string
  storage_path: string
  public_url: string
  file_name: string
  file_type: string
  file_size: number
  width: number | null
  height: number | null
  transcript: string | null
}

export interface Message {
  id: string
  channel_id: string
  user_id: string | null
  content: string
  parent_message_id: string | null
  message_type: 'user' | 'system'
  created_at: string
  updated_at: string | null
  deleted_at: string | null
  kb_profiles: ChatProfile | null
  kb_message_attachments: MessageAttachment[]
}

/** Where the next older page starts: the oldest message held, by time and then id. */
export interface MessageCursor {
  createdAt: string
  id: string
}

export interface MessagePage {
  /** Oldest first. */
  messages: Message[]
  oldestCursor?: MessageCursor
  hasMore: boolean
}

export interface MentionCandidate {
  id: string
  full_name: string | null
  username: string | null
  avatar_url: string | null
}

export const CHANNEL_SELECT =
  '*, kb_channel_members (id, user_id, joined_at, last_read_at, kb_profiles (id, username, full_name, avatar_url))'
export const MESSAGE_SELECT =
  '*, kb_profiles (id, username, full_name, avatar_url), kb_message_attachments (*)'
