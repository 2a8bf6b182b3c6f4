import type { BackendConfig } from '../context'
import type { Queryable } from '../db/queryable'
import { sendMail } from '../mail/outbox'
import { issueOneTimeToken, type OneTimeTokenType, type PkceChallenge } from './one-time-tokens'
import { confirmationPage, returnAddress, withQuery } from './redirect'

const MESSAGES: Record<OneTimeTokenType, { subject: string; intro: string; sentColumn: string | null }> = {
  signup: {
    subject: 'Confirm your signup',
    intro: 'Follow this link to confirm your account:',
    sentColumn: 'confirmation_sent_at',
  },
  magiclink: { subject: 'Your sign-in link', intro: 'Follow this link to sign in:', sentColumn: null },
  recovery: {
    subject: 'Reset your password',
    intro: 'Follow this link to reset the password of your account:',
    sentColumn: 'recovery_sent_at',
  },
}

/**
 * Mails a link to the confirmation page carrying the token hash and its type; the page verifies
 * it through the sign-in service. The return address (checked) is kept with the token.
 */
export async function mailLink(
  db: Queryable,
  config: BackendConfig,
  user: { id: string; email: string },
  type: OneTimeTokenType,
  requestedRedirect: string | null | undefined,
  pkce: PkceChallenge | null,
): Promise<void> {
  const redirectTo = returnAddress(config, requestedRedirect)
  const token = await issueOneTimeToken(db, user.id, type, redirectTo, pkce)
  const link = withQuery(confirmationPage(config, requestedRedirect), { token_hash: token, type })
  const message = MESSAGES[type]
  await sendMail(db, {
    to: user.email,
    kind: type,
    subject: message.subject,
    body: `${message.intro}\n\n${link}\n\nIf you did not ask for this, you can ignore this message.`,
    actionUrl: link,
  })
  // Column names come from the fixed table above.
  if (message.sentColumn)
    await db.query(`update auth.users set ${message.sentColumn} = now() where id = $1`, [user.id])
}
