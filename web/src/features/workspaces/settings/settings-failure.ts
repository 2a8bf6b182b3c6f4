import { errorMessage } from '@/lib/error-message'
import { i18n } from '@/lib/i18n'

// The workspace procedures' own refusals, told in the reader's language.
const PROCEDURE_REFUSALS: [RegExp, string][] = [
  [/last owner of a workspace/, 'workspaceSettings.lastOwner'],
  [/Only an owner can transfer/, 'workspaceSettings.notOwner'],
  [/must be a member of this workspace/, 'workspaceSettings.notAMember'],
]

/** What to tell when a settings or danger-zone action fails. */
export function settingsFailure(error: unknown): string {
  const message = error instanceof Object && 'message' in error ? String(error.message) : ''
  const known = PROCEDURE_REFUSALS.find(([pattern]) => pattern.test(message))
  return known ? i18n.t(known[1]) : errorMessage(error) || i18n.t('errors.tryAgain')
}
