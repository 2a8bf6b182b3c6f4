import nodemailer from 'nodemailer'
import type { SmtpSettings } from '../context'
import type { OutgoingMail } from './outbox'

// A mail server that stops answering must not hold a request for long.
const SMTP_TIME_LIMIT_MS = 10_000

/** A failure to hand a message to the mail server; says where, never with which credentials. */
export class MailDeliveryError extends Error {
  override name = 'MailDeliveryError'
}

/** Keeps header fields on one line, so text a person typed can never add a header. */
export function oneLine(text: string): string {
  return text.replace(/[\r\n]+/g, ' ').trim()
}

export function smtpTransport(settings: SmtpSettings) {
  return nodemailer.createTransport({
    host: settings.host,
    port: settings.port,
    secure: settings.secure,
    auth: settings.user ? { user: settings.user, pass: settings.password } : undefined,
    connectionTimeout: SMTP_TIME_LIMIT_MS,
    greetingTimeout: SMTP_TIME_LIMIT_MS,
    socketTimeout: SMTP_TIME_LIMIT_MS,
    logger: false,
  })
}

export type SmtpTransport = ReturnType<typeof smtpTransport>

export async function sendBySmtp(
  transport: SmtpTransport,
  settings: SmtpSettings,
  mail: OutgoingMail,
): Promise<void> {
  try {
    await transport.sendMail({
      from: settings.from,
      to: oneLine(mail.to),
      subject: oneLine(mail.subject),
      text: mail.body,
      ...(mail.replyTo ? { replyTo: oneLine(mail.replyTo) } : {}),
    })
  } catch (err) {
    // The library's own message can quote the server's answer to the login; keep only what failed.
    const code = (err as { code?: unknown }).code
    throw new MailDeliveryError(
      `The mail server ${settings.host}:${settings.port} did not take the message${typeof code === 'string' ? ` (${code})` : ''}`,
    )
  }
}
