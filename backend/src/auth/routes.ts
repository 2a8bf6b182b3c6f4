import { Hono, type Context } from 'hono'
import type { AppContext } from '../context'
import type { Queryable } from '../db/queryable'
import { requireApiKey } from '../http/caller'
import { clientAddress } from '../http/client-address'
import { HttpError, onAreaError } from '../http/errors'
import { currentUser } from './current-user'
import { mailLink } from './emails'
import { authError, databaseUnavailable, invalidCredentials, validationFailed } from './errors'
import { createGoogleStandIn, STANDIN_PATH } from './google-standin'
import { consumeOneTimeToken, type ConsumedToken, type OneTimeTokenType } from './one-time-tokens'
import { passwords } from './password-hashing'
import { issueAuthCode, readChallenge, redeemAuthCode } from './pkce'
import { returnAddress, withFragment, withQuery } from './redirect'
import {
  checkPasswordLength,
  checkPasswordStrength,
  OtpBody,
  PasswordGrantBody,
  PkceGrantBody,
  readBody,
  RecoverBody,
  RefreshGrantBody,
  requireEmail,
  SignUpBody,
  UpdateUserBody,
  VerifyBody,
} from './requests'
import { sessionFragment } from './session-fragment'
import { attemptSucceeded, beginAttempt, signInAttempt } from './sign-in-limits'
import { endSessions, refreshSession, startSession, type SignInMethod, type SignOutScope } from './sessions'
import {
  confirmEmail,
  findUserByEmail,
  findUserById,
  insertUser,
  mergeUserData,
  passwordMatches,
  setPassword,
  userJson,
} from './users'

/** The kinds of token each verification type accepts: "email" stands for either e-mail link. */
const VERIFY_TYPES: Record<string, readonly OneTimeTokenType[]> = {
  signup: ['signup'],
  email: ['signup', 'magiclink'],
  magiclink: ['magiclink', 'signup'],
  recovery: ['recovery'],
}

const SIGN_IN_METHOD: Record<OneTimeTokenType, SignInMethod> = {
  signup: 'otp',
  magiclink: 'otp',
  recovery: 'recovery',
}

const linkExpired = () => authError(403, 'otp_expired', 'Email link is invalid or has expired')

function verifyTypes(type: string | undefined): readonly OneTimeTokenType[] {
  const types = type ? VERIFY_TYPES[type] : undefined
  if (!types) throw validationFailed('Verify requires a verification type')
  return types
}

/** Uses up a link's token and confirms the address it was mailed to. */
async function redeemLink(
  db: Queryable,
  token: string,
  types: readonly OneTimeTokenType[],
): Promise<ConsumedToken> {
  const consumed = await consumeOneTimeToken(db, token, types)
  if (!consumed) throw linkExpired()
  await confirmEmail(db, consumed.userId)
  return consumed
}

export function createAuthRoutes(ctx: AppContext): Hono {
  const app = new Hono()
  app.onError(onAreaError(databaseUnavailable))
  const { config, db } = ctx
  passwords.prepare()
  const redirectParam = (c: Context) => c.req.query('redirect_to')

  // Opened by browsers (links, provider pages) or by health checks: no key needed.
  app.get('/health', (c) =>
    c.json({ version: 'local', name: 'tarmelo-local-auth', description: 'Tarmelo local sign-in service' }),
  )
  app.get('/verify', (c) => verifyLink(c))
  app.get('/authorize', (c) => authorize(c))
  if (config.localStandIns) app.route(STANDIN_PATH, createGoogleStandIn(ctx))

  // Everything else is called by the client library and carries the publishable key.
  app.use('*', async (c, next) => {
    requireApiKey(c, ctx)
    await next()
  })

  app.get('/settings', (c) =>
    c.json({
      external: { email: true, phone: false, google: config.localStandIns },
      disable_signup: false,
      mailer_autoconfirm: config.mailerAutoconfirm,
      phone_autoconfirm: false,
      sms_provider: '',
      saml_enabled: false,
    }),
  )

  app.post('/signup', async (c) => {
    const body = await readBody(c, SignUpBody)
    const email = requireEmail(body.email, 'To signup, please provide your email')
    if (!body.password) throw validationFailed('Signup requires a valid password')
    checkPasswordStrength(body.password)
    const pkce = readChallenge(body.code_challenge, body.code_challenge_method)
    const answer = await db.asOwner(async (tx) => {
      const existing = await findUserByEmail(tx, email)
      if (existing && (existing.email_confirmed_at || config.mailerAutoconfirm)) {
        throw authError(422, 'user_already_exists', 'User already registered')
      }
      const user =
        existing ??
        (await insertUser(tx, {
          email,
          password: body.password!,
          userData: body.data ?? {},
          provider: 'email',
          confirmed: config.mailerAutoconfirm,
        }))
      if (config.mailerAutoconfirm) return startSession(tx, ctx, user.id, 'password')
      // An account still waiting for its confirmation gets a new link instead of a second account.
      await mailLink(tx, config, user, 'signup', redirectParam(c), pkce)
      return userJson(tx, (await findUserById(tx, user.id))!)
    })
    return c.json(answer)
  })

  app.post('/token', async (c) => {
    const grant = c.req.query('grant_type')
    if (grant === 'password') {
      const body = await readBody(c, PasswordGrantBody)
      if (!body.email) throw validationFailed('missing email or phone')
      if (body.password) checkPasswordLength(body.password)
      const attempt = signInAttempt(body.email, clientAddress(c))
      await beginAttempt(db, attempt, config.signInFailureLimits)
      // No connection is held while the password is checked.
      const user = await findUserByEmail(db, body.email)
      const right = await passwords.compare(body.password ?? '', user?.encrypted_password ?? null)
      if (!user || !body.password || !right) throw invalidCredentials()
      if (!user.email_confirmed_at) {
        await attemptSucceeded(db, attempt)
        throw authError(400, 'email_not_confirmed', 'Email not confirmed')
      }
      return c.json(await startSession(db, ctx, user.id, 'password', attempt))
    }
    if (grant === 'refresh_token') {
      const body = await readBody(c, RefreshGrantBody)
      if (!body.refresh_token) throw validationFailed('refresh_token required')
      return c.json(await refreshSession(db, ctx, body.refresh_token))
    }
    if (grant === 'pkce') {
      const body = await readBody(c, PkceGrantBody)
      if (!body.auth_code || !body.code_verifier) {
        throw validationFailed('invalid request: both auth code and code verifier should be non-empty')
      }
      const session = await db.asOwner(async (tx) => {
        const userId = await redeemAuthCode(tx, body.auth_code!, body.code_verifier!)
        return startSession(tx, ctx, userId, 'oauth')
      })
      return c.json(session)
    }
    throw authError(400, 'unsupported_grant_type', 'unsupported_grant_type')
  })

  app.post('/otp', async (c) => {
    const body = await readBody(c, OtpBody)
    const email = requireEmail(body.email, 'An email address is required')
    const pkce = readChallenge(body.code_challenge, body.code_challenge_method)
    await db.asOwner(async (tx) => {
      let user = await findUserByEmail(tx, email)
      if (!user) {
        if (body.create_user === false) throw authError(422, 'otp_disabled', 'Signups not allowed for otp')
        user = await insertUser(tx, {
          email,
          password: null,
          userData: body.data ?? {},
          provider: 'email',
          confirmed: false,
        })
      }
      await mailLink(tx, config, user, 'magiclink', redirectParam(c), pkce)
    })
    return c.json({})
  })

  app.post('/recover', async (c) => {
    const body = await readBody(c, RecoverBody)
    const email = requireEmail(body.email, 'An email address is required')
    const pkce = readChallenge(body.code_challenge, body.code_challenge_method)
    await db.asOwner(async (tx) => {
      // Unknown addresses get the same answer, so the form tells nobody who has an account.
      const user = await findUserByEmail(tx, email)
      if (user) await mailLink(tx, config, user, 'recovery', redirectParam(c), pkce)
    })
    return c.json({})
  })

  app.post('/verify', async (c) => {
    const body = await readBody(c, VerifyBody)
    const types = verifyTypes(body.type)
    if (!body.token_hash) throw linkExpired()
    const session = await db.asOwner(async (tx) => {
      const consumed = await redeemLink(tx, body.token_hash!, types)
      return startSession(tx, ctx, consumed.userId, SIGN_IN_METHOD[consumed.type])
    })
    return c.json(session)
  })

  app.get('/user', async (c) => {
    const user = await db.asOwner(async (tx) => userJson(tx, (await currentUser(c, ctx, tx)).user))
    return c.json(user)
  })

  app.put('/user', async (c) => {
    const body = await readBody(c, UpdateUserBody)
    const user = await db.asOwner(async (tx) => {
      const { user } = await currentUser(c, ctx, tx)
      if (body.email !== undefined && body.email.trim().toLowerCase() !== user.email) {
        throw authError(422, 'email_change_not_allowed', 'The e-mail address of an account cannot be changed')
      }
      if (body.password !== undefined) {
        checkPasswordStrength(body.password)
        if (await passwordMatches(user, body.password)) {
          throw authError(422, 'same_password', 'New password should be different from the old password.')
        }
        await setPassword(tx, user.id, body.password)
      }
      if (body.data) await mergeUserData(tx, user.id, body.data)
      return userJson(tx, (await findUserById(tx, user.id))!)
    })
    return c.json(user)
  })

  app.post('/logout', async (c) => {
    const scope = (c.req.query('scope') ?? 'global') as SignOutScope
    if (!['global', 'local', 'others'].includes(scope)) throw validationFailed('Unsupported logout scope')
    await db.asOwner(async (tx) => {
      const { user, sessionId } = await currentUser(c, ctx, tx)
      await endSessions(tx, user.id, sessionId, scope)
    })
    return c.body(null, 204)
  })

  /** An e-mail link opened on the service itself: verify, then go back with a session or a code. */
  async function verifyLink(c: Context): Promise<Response> {
    const token = c.req.query('token') ?? c.req.query('token_hash')
    const requested = redirectParam(c)
    let types: readonly OneTimeTokenType[]
    try {
      types = verifyTypes(c.req.query('type'))
    } catch {
      return c.redirect(
        withFragment(returnAddress(config, requested), linkError('Verify requires a verification type')),
        303,
      )
    }
    const outcome = await db
      .asOwner(async (tx) => {
        const consumed = await redeemLink(tx, token ?? '', types)
        const back = returnAddress(config, requested ?? consumed.redirectTo)
        if (consumed.pkce) {
          const code = await issueAuthCode(tx, consumed.userId, consumed.pkce, consumed.type)
          return withQuery(back, { code })
        }
        const session = await startSession(tx, ctx, consumed.userId, SIGN_IN_METHOD[consumed.type])
        return withFragment(back, sessionFragment(session, consumed.type))
      })
      .catch((err: unknown) => {
        if (err instanceof HttpError) {
          return withFragment(
            returnAddress(config, requested),
            linkError('Email link is invalid or has expired'),
          )
        }
        throw err
      })
    return c.redirect(outcome, 303)
  }

  function linkError(description: string): Record<string, string> {
    return { error: 'access_denied', error_code: 'otp_expired', error_description: description }
  }

  /** The provider sign-in: only Google, played by the local stand-in page. */
  function authorize(c: Context): Response {
    if (c.req.query('provider') !== 'google' || !config.localStandIns) {
      throw validationFailed('Unsupported provider: provider is not enabled')
    }
    const standIn = new URL(`${ctx.publicUrl}/auth/v1${STANDIN_PATH}`)
    for (const name of ['redirect_to', 'code_challenge', 'code_challenge_method']) {
      const value = c.req.query(name)
      if (value) standIn.searchParams.set(name, value)
    }
    return c.redirect(standIn.href, 302)
  }

  return app
}
