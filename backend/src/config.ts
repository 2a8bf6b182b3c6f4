import { resolve } from 'node:path'
import { LOCAL_BACKEND_HOST, LOCAL_BACKEND_PORT, LOCAL_PUBLISHABLE_KEY } from '@tarmelo/local-backend'
import type { AiModelService, BackendConfig, MailSettings, SpeechToTextService } from './context'

const DEFAULT_SITE_URL = 'http://127.0.0.1:5173'
export const DEFAULT_REST_STATEMENT_TIMEOUT_MS = 2000
// Enough for a person who mistypes, far too few to guess a password; per address, enough for an
// office behind one address, too few to try a few passwords on many accounts.
export const DEFAULT_SIGN_IN_FAILURE_LIMITS = { account: 10, address: 50 }
export const DEFAULT_SUPPORT_ADDRESS = 'support@tarmelo.local'
const BACKEND_ROOT = resolve(import.meta.dirname, '..')

function integer(value: string | undefined, fallback: number, name: string): number {
  if (value === undefined || value === '') return fallback
  const n = Number(value)
  if (!Number.isInteger(n) || n < 0) throw new Error(`${name} must be a whole number, got "${value}"`)
  return n
}

function positive(value: string | undefined, fallback: number, name: string): number {
  const n = integer(value, fallback, name)
  if (n === 0) throw new Error(`${name} must be above zero`)
  return n
}

function flag(value: string | undefined, fallback: boolean): boolean {
  if (value === undefined || value === '') return fallback
  return ['1', 'true', 'yes', 'on'].includes(value.toLowerCase())
}

/** Whether an address to listen on is reachable from this machine only. */
export function isLoopbackHost(host: string): boolean {
  return host === 'localhost' || host === '::1' || /^127(\.\d{1,3}){3}$/.test(host)
}

export function defaultRedirectAllowList(siteUrl: string, extra: string[] = []): string[] {
  const site = siteUrl.replace(/\/+$/, '')
  return [
    site,
    `${site}/auth/callback`,
    `${site}/auth/confirm`,
    'tarmelo://auth/callback',
    'tarmelo://auth/confirm',
    ...extra,
  ]
}

function speechToText(env: NodeJS.ProcessEnv): SpeechToTextService | null {
  const url = env.TARMELO_SPEECH_TO_TEXT_URL?.trim()
  if (!url) return null
  const key = env.TARMELO_SPEECH_TO_TEXT_KEY ?? ''
  if (!/^https?:\/\//.test(url)) throw new Error('TARMELO_SPEECH_TO_TEXT_URL must be an http(s) address')
  if (!key) throw new Error('TARMELO_SPEECH_TO_TEXT_URL is set, so TARMELO_SPEECH_TO_TEXT_KEY must be too')
  return { url: url.replace(/\/+$/, ''), key, model: env.TARMELO_SPEECH_TO_TEXT_MODEL || 'whisper-1' }
}

function supportAddress(env: NodeJS.ProcessEnv): string {
  const address = env.TARMELO_SUPPORT_EMAIL?.trim() || DEFAULT_SUPPORT_ADDRESS
  if (!/^[^\s@]+@[^\s@]+$/.test(address))
    throw new Error(`TARMELO_SUPPORT_EMAIL must be an e-mail address, got "${address}"`)
  return address
}

function mail(env: NodeJS.ProcessEnv, localStandIns: boolean): MailSettings {
  // The outbox's page is served on loopback only; elsewhere its mail would reach nobody.
  const outbox = localStandIns && flag(env.TARMELO_MAIL_OUTBOX, true)
  const host = env.TARMELO_SMTP_HOST?.trim()
  if (!host) return { smtp: null, outbox }
  const from = env.TARMELO_MAIL_FROM?.trim()
  if (!from) throw new Error('TARMELO_SMTP_HOST is set, so TARMELO_MAIL_FROM must be too')
  const user = env.TARMELO_SMTP_USER ?? ''
  const password = env.TARMELO_SMTP_PASSWORD ?? ''
  if (user && !password) throw new Error('TARMELO_SMTP_USER is set, so TARMELO_SMTP_PASSWORD must be too')
  const secure = flag(env.TARMELO_SMTP_SECURE, false)
  const port = positive(env.TARMELO_SMTP_PORT, secure ? 465 : 587, 'TARMELO_SMTP_PORT')
  return { smtp: { host, port, secure, user, password, from }, outbox }
}

// The name the app asks for; a configured service maps it to its own model.
export const DEFAULT_AI_MODEL_NAME = 'deepseek-chat'
// A long answer streams for a minute or so; a service that stalls longer is given up on.
export const DEFAULT_AI_TIME_LIMIT_MS = 120_000

function aiModel(env: NodeJS.ProcessEnv): AiModelService | null {
  const url = env.TARMELO_AI_URL?.trim()
  if (!url) return null
  const key = env.TARMELO_AI_KEY ?? ''
  if (!/^https?:\/\//.test(url)) throw new Error('TARMELO_AI_URL must be an http(s) address')
  if (!key) throw new Error('TARMELO_AI_URL is set, so TARMELO_AI_KEY must be too')
  const model = env.TARMELO_AI_MODEL?.trim()
  if (!model) throw new Error('TARMELO_AI_URL is set, so TARMELO_AI_MODEL must name its model')
  const models: Record<string, string> = { [DEFAULT_AI_MODEL_NAME]: model }
  // More names as "name=model,name=model".
  for (const pair of (env.TARMELO_AI_MODELS ?? '').split(',')) {
    if (!pair.trim()) continue
    const [name, target] = pair.split('=').map((s) => s.trim())
    if (!name || !target) throw new Error(`TARMELO_AI_MODELS wants name=model pairs, got "${pair}"`)
    models[name] = target
  }
  return {
    url: url.replace(/\/+$/, ''),
    key,
    models,
    timeLimitMs: positive(env.TARMELO_AI_TIME_LIMIT_MS, DEFAULT_AI_TIME_LIMIT_MS, 'TARMELO_AI_TIME_LIMIT_MS'),
  }
}

export function loadConfig(env: NodeJS.ProcessEnv = process.env): BackendConfig {
  const siteUrl = (env.SITE_URL || DEFAULT_SITE_URL).replace(/\/+$/, '')
  const extra = (env.ADDITIONAL_REDIRECT_URLS ?? '')
    .split(',')
    .map((s) => s.trim())
    .filter(Boolean)
  const host = env.HOST || LOCAL_BACKEND_HOST
  // The outbox pages and the Google stand-in sign in as anyone: never beyond this machine,
  // whatever the setting says.
  const localStandIns = isLoopbackHost(host) && flag(env.TARMELO_LOCAL_STANDINS, true)
  return {
    host,
    port: integer(env.PORT, LOCAL_BACKEND_PORT, 'PORT'),
    siteUrl,
    dataDir: resolve(env.TARMELO_DATA_DIR || resolve(BACKEND_ROOT, '.data')),
    mailerAutoconfirm: flag(env.MAILER_AUTOCONFIRM, false),
    redirectAllowList: defaultRedirectAllowList(siteUrl, extra),
    databaseUrl: env.DATABASE_URL || null,
    postgresPort: integer(env.TARMELO_PG_PORT, 54322, 'TARMELO_PG_PORT'),
    jwtExpirySeconds: integer(env.JWT_EXPIRY, 3600, 'JWT_EXPIRY'),
    publishableKey: env.TARMELO_PUBLISHABLE_KEY || LOCAL_PUBLISHABLE_KEY,
    restStatementTimeoutMs: positive(
      env.TARMELO_REST_STATEMENT_TIMEOUT_MS,
      DEFAULT_REST_STATEMENT_TIMEOUT_MS,
      'TARMELO_REST_STATEMENT_TIMEOUT_MS',
    ),
    signInFailureLimits: {
      account: positive(
        env.TARMELO_SIGN_IN_ACCOUNT_FAILURES,
        DEFAULT_SIGN_IN_FAILURE_LIMITS.account,
        'TARMELO_SIGN_IN_ACCOUNT_FAILURES',
      ),
      address: positive(
        env.TARMELO_SIGN_IN_ADDRESS_FAILURES,
        DEFAULT_SIGN_IN_FAILURE_LIMITS.address,
        'TARMELO_SIGN_IN_ADDRESS_FAILURES',
      ),
    },
    supportAddress: supportAddress(env),
    localStandIns,
    // One process unless asked: on a machine busy with other work, more processes measured slower.
    workers: positive(env.TARMELO_WORKERS, 1, 'TARMELO_WORKERS'),
    speechToText: speechToText(env),
    mail: mail(env, localStandIns),
    aiModel: aiModel(env),
    aiSlowReplies: flag(env.TARMELO_AI_SLOW_REPLIES, false),
  }
}
