import type { AddressInfo } from 'node:net'
import { SMTPServer } from 'smtp-server'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { loadConfig } from '../config'
import { configureMailDelivery, sendMail } from './outbox'

const USER = 'mailer'
const PASSWORD = 'smtp-secret-4711'

interface Received {
  from: string
  to: string[]
  raw: string
}

/** A mail server on loopback that keeps what it is given and takes only one login. */
async function startSmtpServer(received: Received[]): Promise<{ port: number; close(): Promise<void> }> {
  const server = new SMTPServer({
    authOptional: false,
    allowInsecureAuth: true,
    disabledCommands: ['STARTTLS'],
    onAuth(auth, _session, callback) {
      if (auth.username === USER && auth.password === PASSWORD) callback(null, { user: USER })
      else callback(new Error('Invalid username or password'))
    },
    onData(stream, session, callback) {
      const chunks: Buffer[] = []
      stream.on('data', (chunk: Buffer) => chunks.push(chunk))
      stream.on('end', () => {
        received.push({
          from: session.envelope.mailFrom ? session.envelope.mailFrom.address : '',
          to: session.envelope.rcptTo.map((r) => r.address),
          raw: Buffer.concat(chunks).toString('utf8'),
        })
        callback()
      })
    },
  })
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve))
  const { port } = server.server.address() as AddressInfo
  return { port, close: () => new Promise<void>((resolve) => server.close(() => resolve())) }
}

const received: Received[] = []
let smtp: Awaited<ReturnType<typeof startSmtpServer>>
let backend: TestBackend

function smtpEnv(password = PASSWORD): Record<string, string> {
  return {
    TARMELO_SMTP_HOST: '127.0.0.1',
    TARMELO_SMTP_PORT: String(smtp.port),
    TARMELO_SMTP_USER: USER,
    TARMELO_SMTP_PASSWORD: password,
    TARMELO_MAIL_FROM: 'Tarmelo <noreply@tarmelo.test>',
  }
}

beforeAll(async () => {
  smtp = await startSmtpServer(received)
  backend = await startTestBackend({ env: smtpEnv() })
})
afterAll(async () => {
  await backend?.stop()
  await smtp?.close()
})

describe('mail through a configured SMTP server', () => {
  it('delivers sign-in mail to the server, not into the outbox', async () => {
    await backend.createUser({ email: 'ana@example.test', password: 'password-123' })
    const { error } = await backend.client().auth.signInWithOtp({
      email: 'ana@example.test',
      options: { shouldCreateUser: false },
    })
    expect(error).toBeNull()
    const mail = received.find((m) => m.to.includes('ana@example.test'))
    expect(mail?.from).toBe('noreply@tarmelo.test')
    expect(mail?.raw).toMatch(/^Subject: Your sign-in link\r?$/m)
    expect(mail?.raw).toMatch(/Content-Type: text\/plain/)
    expect(await backend.mailbox('ana@example.test')).toEqual([])
  })

  it('keeps subjects and the answer address on one line, so typed text cannot add a header', async () => {
    await sendMail(backend.ctx.db, {
      to: 'bo@example.test',
      kind: 'invite',
      subject: 'Hello\r\nBcc: eve@example.test',
      body: 'Line one\nLine two',
      replyTo: 'writer@example.test',
    })
    const mail = received.find((m) => m.to.includes('bo@example.test'))
    expect(mail?.to).toEqual(['bo@example.test'])
    expect(mail?.raw).toMatch(/^Subject: Hello Bcc: eve@example.test\r?$/m)
    expect(mail?.raw).toMatch(/^Reply-To: writer@example.test\r?$/m)
    expect(mail?.raw).not.toMatch(/^Bcc:/m)
  })

  it('fails with the server named and the password nowhere when the login is refused', async () => {
    configureMailDelivery(loadConfig(smtpEnv('wrong-password-0815')).mail)
    try {
      const sending = sendMail(backend.ctx.db, {
        to: 'cy@example.test',
        kind: 'invite',
        subject: 'Hi',
        body: 'x',
      })
      await expect(sending).rejects.toThrow(`The mail server 127.0.0.1:${smtp.port} did not take the message`)
      const message = await sending.catch((err: Error) => err.message)
      expect(message).not.toContain('wrong-password-0815')
      expect(received.some((m) => m.to.includes('cy@example.test'))).toBe(false)
    } finally {
      configureMailDelivery(backend.ctx.config.mail)
    }
  })

  it('refuses to send when neither a server nor the outbox can take the mail', async () => {
    configureMailDelivery({ smtp: null, outbox: false })
    try {
      await expect(
        sendMail(backend.ctx.db, { to: 'di@example.test', kind: 'invite', subject: 'Hi', body: 'x' }),
      ).rejects.toThrow('No mail server is configured, so no mail can be sent')
      expect(await backend.mailbox('di@example.test')).toEqual([])
    } finally {
      configureMailDelivery(backend.ctx.config.mail)
    }
  })
})

describe('mail settings', () => {
  it.each([
    [
      'a server without a sender',
      { TARMELO_SMTP_HOST: 'mail.example.test' },
      /TARMELO_MAIL_FROM must be too/,
    ],
    [
      'a user without a password',
      { TARMELO_SMTP_HOST: 'mail.example.test', TARMELO_MAIL_FROM: 'a@b.test', TARMELO_SMTP_USER: 'u' },
      /TARMELO_SMTP_PASSWORD must be too/,
    ],
  ])('refuses %s', (_name, env, message) => {
    expect(() => loadConfig(env)).toThrow(message)
  })

  it('keeps the outbox on loopback only', () => {
    expect(loadConfig({}).mail).toEqual({ smtp: null, outbox: true })
    expect(loadConfig({ HOST: '0.0.0.0' }).mail).toEqual({ smtp: null, outbox: false })
  })
})
