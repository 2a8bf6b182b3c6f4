import type { Database } from './db/database'

export interface BackendConfig {
  host: string
  port: number
  /** Where the web app runs; the fallback return address of every e-mail link and sign-in. */
  siteUrl: string
  dataDir: string
  /** When true, sign-up signs the user in at once instead of sending a confirmation e-mail. */
  mailerAutoconfirm: boolean
  /** Exact return addresses (or prefixes ending in "*") a sign-in may go back to. */
  redirectAllowList: string[]
  /** External PostgreSQL server; when absent the backend runs its own cluster in the data folder. */
  databaseUrl: string | null
  /** Loopback port of the private cluster. */
  postgresPort: number
  /** Seconds an access token stays valid. */
  jwtExpirySeconds: number
  publishableKey: string
  /** Statement limit of REST requests, below the roles' own limits (see rest/sharing.ts). */
  restStatementTimeoutMs: number
  /** Failed password sign-ins allowed in a window, per account and per client address. */
  signInFailureLimits: SignInFailureLimits
  /** Where the help page's contact form sends its messages. */
  supportAddress: string
  /** The mail outbox pages and the Google stand-in are served (only ever on loopback). */
  localStandIns: boolean
  /** Server processes sharing the port; 1 serves from the starting process itself. */
  workers: number
  /** A speech-to-text service to use instead of the offline recogniser, when one is named. */
  speechToText: SpeechToTextService | null
  /** A chat-completions service for the AI functions; without one they answer offline. */
  aiModel: AiModelService | null
  /** The offline AI answers pause between chunks, so tests can stop one half-way. */
  aiSlowReplies: boolean
  /** How the backend's mail goes out. */
  mail: MailSettings
}

/** SMTP when a server is named, else the local outbox when it is on; with neither, sending fails. */
export interface MailSettings {
  smtp: SmtpSettings | null
  outbox: boolean
}

export interface SmtpSettings {
  host: string
  port: number
  /** TLS from the first byte (port 465); otherwise STARTTLS when the server offers it. */
  secure: boolean
  user: string
  password: string
  /** The sender address of every message. */
  from: string
}

/**
 * A chat-completions service: its address (up to "/chat/completions"), key, and the model names
 * callers may ask for, each mapped to the service's own model.
 */
export interface AiModelService {
  url: string
  key: string
  models: Record<string, string>
  /** How long one answer may take, first word to last. */
  timeLimitMs: number
}

/** An audio-transcriptions service: its address (up to "/audio/transcriptions"), key and model. */
export interface SpeechToTextService {
  url: string
  key: string
  model: string
}

export interface SignInFailureLimits {
  account: number
  address: number
}

export interface Keys {
  publishableKey: string
  serviceKey: string
  jwtSecret: Uint8Array
}

export interface AppContext {
  config: BackendConfig
  keys: Keys
  db: Database
  /** The address this server answers on, e.g. "http://127.0.0.1:54321". */
  publicUrl: string
}
