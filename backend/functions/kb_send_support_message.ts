import { defineFunction, FunctionError, jsonResponse, readJson } from '../src/functions/define'
import { sendMail } from '../src/mail/outbox'

export const MAX_SUPPORT_SUBJECT_CHARS = 200
export const MAX_SUPPORT_MESSAGE_CHARS = 10000
// Enough for a person with a few questions, too few to use support as a mail relay.
export const SUPPORT_MESSAGES_PER_HOUR = 5

const characters = (text: string) => [...text].length

function readText(body: Record<string, unknown>, field: 'subject' | 'message', limit: number): string {
  const value = body[field]
  if (typeof value !== 'string' || value.trim() === '') {
    throw new FunctionError(400, `The ${field} is required`)
  }
  if (characters(value) > limit) {
    throw new FunctionError(400, `The ${field} must be at most ${limit.toLocaleString('en-US')} characters`)
  }
  return value
}

/**
 * The help page's contact form: the message goes by mail to the support address, from the
 * signed-in account, whose id and address come from the token and not from the form.
 */
export default defineFunction({
  async handle({ request, caller, ctx }) {
    if (!caller.userId) throw new FunctionError(401, 'Sign in to write to support')
    const email = typeof caller.claims.email === 'string' ? caller.claims.email : ''
    if (!email) throw new FunctionError(400, 'Your account has no e-mail address to answer to')
    const body = await readJson(request)
    if (typeof body !== 'object' || body === null || Array.isArray(body)) {
      throw new FunctionError(400, 'Send { subject, message }')
    }
    const fields = body as Record<string, unknown>
    // A line break in a subject would start a header of its own.
    const subject = readText(fields, 'subject', MAX_SUPPORT_SUBJECT_CHARS)
      .replace(/[\r\n]+/g, ' ')
      .trim()
    const message = readText(fields, 'message', MAX_SUPPORT_MESSAGE_CHARS)

    const claimed = await ctx.db.query<{ id: string | null }>(
      "select tarmelo_internal.claim_support_message($1, $2, interval '1 hour') as id",
      [caller.userId, SUPPORT_MESSAGES_PER_HOUR],
    )
    const slot = claimed.rows[0]?.id
    if (!slot) {
      throw new FunctionError(
        429,
        'You have sent several messages in the last hour. Please wait before sending another.',
      )
    }
    try {
      await sendMail(ctx.db, {
        to: ctx.config.supportAddress,
        kind: 'support',
        subject: `[Support] ${subject}`,
        body: `From: ${email} (user ${caller.userId})\n\n${message}`,
        replyTo: email,
      })
    } catch (err) {
      // Not sent, so not counted.
      await ctx.db.query('delete from tarmelo_internal.support_messages where id = $1', [slot])
      console.error('functions: a support message was not sent:', (err as Error).message)
      throw new FunctionError(502, 'Your message could not be sent. Please try again later.')
    }
    return jsonResponse({ sent: true })
  },
})
