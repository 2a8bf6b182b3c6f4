import type { Translate } from './texts'

/** The longest texts the server stores, in characters. */
export const TEXT_LIMITS = {
  channelName: 100,
  description: 2000,
  taskDescription: 50_000,
} as const

/** The server's length checks, by the name it reports, and what they hold to. */
const CHECKS: Record<string, { text: 'nameTooLong' | 'descriptionTooLong'; count: number }> = {
  kb_channels_name_length: { text: 'nameTooLong', count: TEXT_LIMITS.channelName },
  kb_channels_description_length: { text: 'descriptionTooLong', count: TEXT_LIMITS.description },
  kb_workspaces_description_length: { text: 'descriptionTooLong', count: TEXT_LIMITS.description },
  kb_tasks_description_length: { text: 'descriptionTooLong', count: TEXT_LIMITS.taskDescription },
}

/**
 * What to tell, in the user's language, about a text the server refused as too long; undefined
 * for any other failure. The database's own words name its tables and rules.
 */
export function textLimitFailure(error: unknown, t: Translate): string | undefined {
  if (typeof error !== 'object' || error === null) return undefined
  const { code, message } = error as { code?: unknown; message?: unknown }
  if (code !== '23514' || typeof message !== 'string') return undefined
  const check = CHECKS[/check constraint "(\w+)"/.exec(message)?.[1] ?? '']
  return check && t(`errors.${check.text}`, { count: check.count })
}
