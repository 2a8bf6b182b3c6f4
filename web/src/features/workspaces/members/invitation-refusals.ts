import { errorMessage } from '@/lib/error-message'
import { i18n } from '@/lib/i18n'
import type { members } from '@/locales/en/members'

export type InvitationRefusal = keyof typeof members.refusals

const LAST_OWNER_MESSAGE = 'The last owner of a workspace cannot be removed or demoted'

/** A refusal the backend names by its code (a procedure's `error_code` or an exception's hint). */
export class InvitationRefusedError extends Error {
  constructor(readonly code: InvitationRefusal) {
    super(i18n.t(`members.refusals.${code}`))
    this.name = 'InvitationRefusedError'
  }
}

function isRefusal(code: unknown): code is InvitationRefusal {
  return typeof code === 'string' && i18n.exists(`members.refusals.${code}`, { lng: 'en' })
}

/** A procedure's first row as an error in the reader's language, or its own words for an unknown code. */
export function outcomeError(
  outcome: { error_code?: string | null; error_message: string | null } | undefined,
  fallback: string,
): Error {
  if (outcome && isRefusal(outcome.error_code)) return new InvitationRefusedError(outcome.error_code)
  return new Error(outcome?.error_message || fallback)
}

/** The text to show for a failed write on these pages. */
export function refusalText(error: unknown): string {
  if (error instanceof InvitationRefusedError) return error.message
  if (typeof error === 'object' && error !== null) {
    const { hint, message } = error as { hint?: unknown; message?: unknown }
    if (isRefusal(hint)) return i18n.t(`members.refusals.${hint}`)
    if (typeof message === 'string' && message.startsWith(LAST_OWNER_MESSAGE))
      return i18n.t('members.refusals.last_owner')
  }
  return errorMessage(error)
}
