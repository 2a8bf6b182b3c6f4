import type { Context } from 'hono'
import { z } from 'zod'
import { authError, validationFailed } from './errors'

export const MIN_PASSWORD_LENGTH = 6

const metadata = z.record(z.string(), z.unknown())
const optionalText = z.string().nullish()

export const SignUpBody = z.object({
  email: z.string().optional(),
  password: z.string().optional(),
  data: metadata.nullish(),
  code_challenge: optionalText,
  code_challenge_method: optionalText,
})

export const PasswordGrantBody = z.object({ email: z.string().optional(), password: z.string().optional() })
export const RefreshGrantBody = z.object({ refresh_token: z.string().optional() })
export const PkceGrantBody = z.object({
  auth_code: z.string().optional(),
  code_verifier: z.string().optional(),
})

export const OtpBody = z.object({
  email: z.string().optional(),
  data: metadata.nullish(),
  create_user: z.boolean().optional(),
  code_challenge: optionalText,
  code_challenge_method: optionalText,
})

export const RecoverBody = z.object({
  email: z.string().optional(),
  code_challenge: optionalText,
  code_challenge_method: optionalText,
})

export const VerifyBody = z.object({
  type: z.string().optional(),
  token_hash: z.string().optional(),
  token: z.string().optional(),
  email: z.string().optional(),
})

export const UpdateUserBody = z.object({
  email: z.string().optional(),
  password: z.string().optional(),
  data: metadata.nullish(),
  nonce: z.string().optional(),
})

/** The request's JSON body checked against a schema; a malformed body is the caller's fault. */
export async function readBody<T extends z.ZodType>(c: Context, schema: T): Promise<z.infer<T>> {
  let raw: unknown
  try {
    raw = await c.req.json()
  } catch {
    throw authError(400, 'bad_json', 'Could not parse request body as JSON')
  }
  const parsed = schema.safeParse(raw)
  if (!parsed.success) {
    const field = parsed.error.issues[0]?.path.join('.') || 'body'
    throw authError(400, 'bad_json', `Could not read the request body: ${field} has the wrong type`)
  }
  return parsed.data
}

const EMAIL = z.string().email()

export function requireEmail(email: string | undefined, missing: string): string {
  const value = email?.trim()
  if (!value) throw validationFailed(missing)
  if (!EMAIL.safeParse(value).success)
    throw validationFailed('Unable to validate email address: invalid format')
  return value
}

// bcrypt reads only the first 72 bytes; a longer password would be cut without a word.
const MAX_PASSWORD_BYTES = 72

/** Refuses what bcrypt would cut: at sign-up, and at sign-in, where the cut would let any suffix in. */
export function checkPasswordLength(password: string): void {
  if (Buffer.byteLength(password, 'utf8') > MAX_PASSWORD_BYTES) {
    throw validationFailed(`Password cannot be longer than ${MAX_PASSWORD_BYTES} characters`)
  }
}

export function checkPasswordStrength(password: string): void {
  checkPasswordLength(password)
  if (password.length < MIN_PASSWORD_LENGTH) {
    throw authError(422, 'weak_password', `Password should be at least ${MIN_PASSWORD_LENGTH} characters.`, {
      weak_password: { reasons: ['length'] },
    })
  }
}
