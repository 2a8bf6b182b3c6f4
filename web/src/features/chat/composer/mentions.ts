import type { MentionCandidate } from '@/features/chat/api/chat-types'

export const CHANNEL_MENTION: MentionCandidate = {
  id: '__channel__',
  full_name: 'channel',
  username: 'channel',
  avatar_url: null,
}

export type MentionSegment =
  { type: 'text'; content: string } | { type: 'mention'; content: string; username: string }

// The one mention rule, read from the message as written: "@" and a username of letters, digits and
// "_", at the start of the text or after white space, so "bob@example.com" and "**hi**@bob" mention
// nobody. The server's kb_message_mentions reads the same rule, and both are tested with the cases
// of mention-cases.json beside this file; the markdown only changes how a mention is drawn.
const MENTION = /(^|\s)@([a-zA-Z0-9_]+)/g

/** Each mention of a text: where its "@" stands and the username after it. */
export function findMentions(text: string): { start: number; username: string }[] {
  return [...text.matchAll(MENTION)].map((match) => ({
    start: (match.index ?? 0) + (match[1]?.length ?? 0),
    username: match[2] ?? '',
  }))
}

export function parseMentions(text: string): MentionSegment[] {
  const segments: MentionSegment[] = []
  let last = 0
  for (const { start, username } of findMentions(text)) {
    if (start > last) segments.push({ type: 'text', content: text.slice(last, start) })
    segments.push({ type: 'mention', content: `@${username}`, username })
    last = start + username.length + 1
  }
  if (last < text.length) segments.push({ type: 'text', content: text.slice(last) })
  return segments
}

export const isChannelMention = (username: string) => username === 'channel'

/** Candidates whose name or username holds the filter, the channel-wide one first where it fits. */
export function filterMentionCandidates(
  candidates: MentionCandidate[],
  filter: string,
  withChannel: boolean,
): MentionCandidate[] {
  const needle = filter.toLowerCase()
  const people = candidates.filter(
    (c) =>
      !needle ||
      (c.full_name ?? '').toLowerCase().includes(needle) ||
      (c.username ?? '').toLowerCase().includes(needle),
  )
  return withChannel && 'channel'.startsWith(needle) ? [CHANNEL_MENTION, ...people] : people
}

/** What choosing a candidate writes after "@". */
export function mentionHandle(candidate: MentionCandidate): string {
  if (candidate.username) return candidate.username
  if (candidate.full_name) return candidate.full_name.trim().replace(/\s+/g, '_')
  return 'user'
}
