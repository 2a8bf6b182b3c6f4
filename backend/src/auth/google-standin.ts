import { Hono } from 'hono'
import { html } from 'hono/html'
import type { AppContext } from '../context'
import type { Queryable } from '../db/queryable'
import { sendPage } from '../http/page'
import { issueAuthCode, readChallenge } from './pkce'
import { returnAddress, withFragment, withQuery } from './redirect'
import { requireEmail } from './requests'
import { randomToken, sha256Hex } from './secrets'
import { sessionFragment } from './session-fragment'
import { startSession } from './sessions'
import { findUserByEmail, insertUser, mergeUserData, upsertIdentity, confirmEmail } from './users'

export const STANDIN_PATH = '/local/google'

// Long enough to type an address, short enough that an old tab's form is not worth keeping.
const PAGE_LIFETIME_SECONDS = 600

interface FlowFields {
  redirect_to: string
  code_challenge: string
  code_challenge_method: string
}

/** Remembers a served page's flow under a fresh one-time token, which its form sends back. */
async function issuePageToken(db: Queryable, flow: FlowFields): Promise<string> {
  const token = randomToken()
  await db.query('delete from auth.standin_pages where expires_at < now()')
  await db.query(
    `insert into auth.standin_pages (token_hash, redirect_to, code_challenge, code_challenge_method, expires_at)
     values ($1, $2, $3, $4, now() + make_interval(secs => $5))`,
    [
      sha256Hex(token),
      flow.redirect_to,
      flow.code_challenge,
      flow.code_challenge_method,
      PAGE_LIFETIME_SECONDS,
    ],
  )
  return token
}

/** Uses up a page's token and answers the flow that page was opened with. */
async function redeemPageToken(db: Queryable, token: string | undefined): Promise<FlowFields | null> {
  if (!token) return null
  const { rows } = await db.query<FlowFields>(
    `delete from auth.standin_pages where token_hash = $1 and expires_at > now()
     returning redirect_to, code_challenge, code_challenge_method`,
    [sha256Hex(token)],
  )
  return rows[0] ?? null
}

/**
 * A local page in place of Google's sign-in: the person types an address and a name, and returns
 * to the app the way the real provider's sign-in would. It never lists accounts.
 */
export function createGoogleStandIn(ctx: AppContext): Hono {
  const app = new Hono()

  app.get('/', async (c) => {
    const token = await issuePageToken(ctx.db, {
      redirect_to: c.req.query('redirect_to') ?? '',
      code_challenge: c.req.query('code_challenge') ?? '',
      code_challenge_method: c.req.query('code_challenge_method') ?? '',
    })
    const tokenField = html`<input type="hidden" name="page_token" value="${token}" />`
    return sendPage(
      c,
      'Sign in with Google (local stand-in)',
      html`<h1>Sign in with Google</h1>
        <p class="meta">Local stand-in for Google's sign-in page. Nothing leaves this machine.</p>
        <div class="card">
          <form method="post">
            ${tokenField}
            <label for="email">E-mail</label>
            <input id="email" name="email" type="email" required />
            <label for="name">Name</label>
            <input id="name" name="name" type="text" />
            <button type="submit">Continue</button>
          </form>
        </div>
        <form method="post">
          ${tokenField}
          <input type="hidden" name="cancel" value="1" />
          <button class="plain" type="submit">Cancel</button>
        </form>`,
    )
  })

  app.post('/', async (c) => {
    const form = await c.req.parseBody()
    const field = (name: string) => (typeof form[name] === 'string' ? (form[name] as string) : undefined)
    // The page's token is used up with the sign-in, so a form that fails keeps its token.
    const target = await ctx.db.asOwner(async (db) => {
      const flow = await redeemPageToken(db, field('page_token'))
      if (!flow) return null
      const back = returnAddress(ctx.config, flow.redirect_to)
      if (field('cancel')) {
        return withQuery(back, {
          error: 'access_denied',
          error_description: 'The user cancelled the sign-in',
        })
      }
      const pkce = readChallenge(flow.code_challenge, flow.code_challenge_method)
      const email = requireEmail(field('email'), 'An email address is required')
      const name = field('name')?.trim() || email.split('@')[0]!
      const googleData = {
        full_name: name,
        name,
        email,
        email_verified: true,
        iss: 'https://accounts.google.com',
      }
      const providerId = sha256Hex(`google:${email.toLowerCase()}`).slice(0, 21)
      let user = await findUserByEmail(db, email)
      if (user) {
        await confirmEmail(db, user.id)
        if (!user.raw_user_meta_data.full_name) await mergeUserData(db, user.id, { full_name: name })
        await upsertIdentity(db, user.id, 'google', providerId, {
          ...googleData,
          sub: providerId,
          provider_id: providerId,
        })
      } else {
        user = await insertUser(db, {
          email,
          password: null,
          userData: googleData,
          provider: 'google',
          providerId,
          confirmed: true,
        })
      }
      if (pkce) return withQuery(back, { code: await issueAuthCode(db, user.id, pkce, 'oauth', 'google') })
      const session = await startSession(db, ctx, user.id, 'oauth')
      return withFragment(back, sessionFragment(session))
    })
    if (target === null) {
      c.status(400)
      return sendPage(
        c,
        'Sign in with Google (local stand-in)',
        html`<h1>Sign in with Google</h1>
          <p>This sign-in page has expired or was already used. Go back to the app and start again.</p>`,
      )
    }
    return c.redirect(target, 302)
  })

  return app
}
