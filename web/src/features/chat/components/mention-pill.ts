import { isChannelMention } from '@/features/chat/composer/mentions'
import type { UserMap } from './user-map'

/** What a mention pill reads: "@channel", else the person's full name, else the username. */
export function mentionLabel(username: string, users: UserMap | undefined): string {
  if (isChannelMention(username)) return '@channel'
  const person = users?.get(username.toLowerCase())
  return `@${person?.full_name || person?.username || username}`
}

export const mentionPillClass = (username: string) =>
  isChannelMention(username)
    ? 'rounded bg-amber-500/15 px-1 font-medium text-amber-700 dark:text-amber-300'
    : 'rounded bg-primary/10 px-1 font-medium text-primary'
