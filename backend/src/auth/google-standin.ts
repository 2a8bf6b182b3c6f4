import { Hono } from 'hono'
import { html } from 'hono/html'
import type { AppContext } from '../context'
import { sendPage } from '../http/page'
import { issueAuthCode, readChallenge } from './pkce'
import { returnAddress, withFragment, withQuery } from './redirect'
import { requireEmail } from './requests'
import { sha256Hex } from './secrets'
import { sessionFragment } from './session-fragment'
import { startSession } from './sessions'
import { findUserByEmail, insertUser, mergeUserData, upsertIdentity, confirmEmail } from './users'

export const STANDIN_PATH = '/local/google'

interface FlowFields {
  redirect_to: string
  code_challenge: string
  code_challenge_method: string
}

function flowFields(get: (name: string) => string | undefined): FlowFields {
  return {
    redirect_to: get('redirect_to') ?? '',
    code_challenge: get('code_challenge') ?? '',
    code_challenge_method: get('code_challenge_method') ?? '',
  }
}

function hiddenFields(flow: FlowFields) {
  return html`<input type="hidden" name="redirect_to" value="${flow.redirect_to}" />
    <input type="hidden" name="code_challenge" value="${flow.code_challenge}" />
    <input type="hidden" name="code_challenge_method" value="${flow.code_challenge_method}" />`
}

/**
 * A local page in place of Google's sign-in: the person picks an account or types an address and
 * a name, and returns to the app the way the real provider's sign-in would.
 */
export function createGoogleStandIn(ctx: AppContext): Hono {
  const app = new Hono()

  app.get('/', async (c) => {
    const flow = flowFields((n) => c.req.query(n))
    const { rows } = await ctx.db.query<{ email: string; name: string | null }>(
      `select email, coalesce(raw_user_meta_data ->> 'full_name', raw_user_meta_data ->> 'name') as name
         from auth.users order by created_at limit 20`,
    )
    const accounts = rows.map(
      (a) =>
        html`<form method="post">
          ${hiddenFields(flow)}
          <input type="hidden" name="email" value="${a.email}" />
          <input type="hidden" name="name" value="${a.name ?? ''}" />
          <button class="plain" type="submit">${a.name ? `${a.name} <${a.email}>` : a.email}</button>
        </form>`,
    )
    return sendPage(
      c,
      'Sign in with Google (local stand-in)',
      html`<h1>Sign in with Google</h1>
        <p class="meta">Local stand-in for Google's sign-in page. Nothing leaves this machine.</p>
        ${
          accounts.length
            ? html`<div class="card">
                <h2>Choose an account</h2>
                ${accounts}
              </div>`
            : ''
        }
        <div class="card">
          <h2>Use another account</h2>
          <form method="post">
            ${hiddenFields(flow)}
            <label for="email">E-mail</label>
            <input id="email" name="email" type="email" required />
            <label for="name">Name</label>
            <input id="name" name="name" type="text" />
            <button type="submit">Continue</button>
          </form>
        </div>
        <form method="post">
          ${hiddenFields(flow)}
          <input type="hidden" name="cancel" value="1" />
          <button class="plain" type="submit">Cancel</button>
        </form>`,
    )
  })

  app.post('/', async (c) => {
    const form = await c.req.parseBody()
    const field = (name: string) => (typeof form[name] === 'string' ? (form[name] as string) : undefined)
    const flow = flowFields(field)
    const back = returnAddress(ctx.config, flow.redirect_to)
    if (field('cancel')) {
      return c.redirect(
        withQuery(back, { error: 'access_denied', error_description: 'The user cancelled the sign-in' }),
        302,
      )
    }
    const pkce = readChallenge(flow.code_challenge, flow.code_challenge_method)
    const email = requireEmail(field('email'), 'An email address is required')
    const name = field('name')?.trim() || email.split('@')[0]!
    const target = await ctx.db.asOwner(async (db) => {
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
      const session = await startSession(db, ctx, (await findUserByEmail(db, email))!, 'oauth')
      return withFragment(back, sessionFragment(session))
    })
    return c.redirect(target, 302)
  })

  return app
}
