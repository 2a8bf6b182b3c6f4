import type { SupabaseClient } from '@supabase/supabase-js'
import { SignJWT } from 'jose'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startTestBackend, type StoredMail, type TestBackend } from '../../testing/index'
import { sha256Hex } from './secrets'
import { REFRESH_REUSE_SECONDS } from './sessions'

const SITE = 'http://127.0.0.1:5173'

let backend: TestBackend
let autoconfirm: TestBackend

beforeAll(async () => {
  ;[backend, autoconfirm] = await Promise.all([
    startTestBackend(),
    startTestBackend({ mailerAutoconfirm: true }),
  ])
})
afterAll(async () => {
  await Promise.all([backend?.stop(), autoconfirm?.stop()])
})

let counter = 0
const freshEmail = (tag: string) => `${tag}-${++counter}-${Date.now()}@example.test`

async function onlyMail(email: string): Promise<StoredMail> {
  const mails = await backend.mailbox(email)
  expect(mails).toHaveLength(1)
  return mails[0]!
}

function linkFields(mail: StoredMail): { url: URL; tokenHash: string; type: string } {
  const url = new URL(mail.actionUrl!)
  expect(mail.body).toContain(mail.actionUrl!)
  return { url, tokenHash: url.searchParams.get('token_hash')!, type: url.searchParams.get('type')! }
}

/** A fetch that does not follow redirects, for reading where the service sends the browser. */
async function location(url: string, init: RequestInit = {}): Promise<URL> {
  const res = await fetch(url, { ...init, redirect: 'manual' })
  expect([302, 303]).toContain(res.status)
  return new URL(res.headers.get('location')!)
}

describe('sign-up', () => {
  it('with confirmation on: mails a link, refuses the password until confirmed, then signs in', async () => {
    const client = backend.client()
    const email = freshEmail('confirm')
    const { data, error } = await client.auth.signUp({
      email,
      password: 'secret-123',
      options: { data: { full_name: 'Cleo' } },
    })
    expect(error).toBeNull()
    expect(data.session).toBeNull()
    expect(data.user?.email).toBe(email)

    const refused = await client.auth.signInWithPassword({ email, password: 'secret-123' })
    expect(refused.error?.message).toBe('Email not confirmed')
    expect(refused.error?.code).toBe('email_not_confirmed')

    const mail = await onlyMail(email)
    expect(mail.kind).toBe('signup')
    const { url, tokenHash, type } = linkFields(mail)
    expect(`${url.origin}${url.pathname}`).toBe(`${SITE}/auth/confirm`)
    expect(type).toBe('signup')

    const verified = await client.auth.verifyOtp({ token_hash: tokenHash, type: 'signup' })
    expect(verified.error).toBeNull()
    expect(verified.data.session?.user.email_confirmed_at).toBeTruthy()

    const again = await backend.client().auth.verifyOtp({ token_hash: tokenHash, type: 'signup' })
    expect(again.error?.message).toBe('Email link is invalid or has expired')

    const signedIn = await backend.client().auth.signInWithPassword({ email, password: 'secret-123' })
    expect(signedIn.error).toBeNull()
    expect(signedIn.data.user?.user_metadata.full_name).toBe('Cleo')
  })

  it('with confirmation off: answers a session at once', async () => {
    const client = autoconfirm.client()
    const email = freshEmail('auto')
    const { data, error } = await client.auth.signUp({ email, password: 'secret-123' })
    expect(error).toBeNull()
    expect(data.session?.access_token).toBeTruthy()
    expect(data.session?.expires_at).toBeGreaterThan(Date.now() / 1000)
    expect((await client.auth.getUser()).data.user?.email).toBe(email)
    expect(await autoconfirm.mailbox(email)).toEqual([])
  })

  it.each([
    {
      name: 'an address already registered',
      email: 'taken',
      password: 'secret-123',
      message: 'User already registered',
      code: 'user_already_exists',
      status: 422,
    },
    {
      name: 'a short password',
      email: 'fresh',
      password: '12345',
      message: 'Password should be at least 6 characters.',
      code: 'weak_password',
      status: 422,
    },
    {
      name: 'a password longer than 72 bytes',
      email: 'fresh',
      password: 'é'.repeat(37),
      message: 'Password cannot be longer than 72 characters',
      code: 'validation_failed',
      status: 400,
    },
    {
      name: 'a malformed address',
      email: 'not-an-address',
      password: 'secret-123',
      message: 'Unable to validate email address: invalid format',
      code: 'validation_failed',
      status: 400,
    },
  ])('refuses $name', async ({ email, password, message, code, status }) => {
    const taken = freshEmail('taken')
    await autoconfirm.createUser({ email: taken, password: 'secret-123' })
    const address = email === 'taken' ? taken : email === 'fresh' ? freshEmail('fresh') : email
    const { data, error } = await autoconfirm.client().auth.signUp({ email: address, password })
    expect(data.session).toBeNull()
    expect(error?.message).toBe(message)
    expect(error?.code).toBe(code)
    expect(error?.status).toBe(status)
  })

  it('makes one account of two sign-ups for the same address at once', async () => {
    const email = freshEmail('race')
    const results = await Promise.all(
      [1, 2, 3].map(() => autoconfirm.client().auth.signUp({ email, password: 'secret-123' })),
    )
    expect(results.filter((r) => r.error === null)).toHaveLength(1)
    for (const r of results.filter((r) => r.error)) expect(r.error?.message).toBe('User already registered')
  })

  it('sends a new link instead of a second account when the first is still unconfirmed', async () => {
    const email = freshEmail('twice')
    await backend.client().auth.signUp({ email, password: 'secret-123' })
    const second = await backend.client().auth.signUp({ email, password: 'secret-123' })
    expect(second.error).toBeNull()
    const mails = await backend.mailbox(email)
    expect(mails).toHaveLength(2)
    // Only the newest link works.
    const older = await backend
      .client()
      .auth.verifyOtp({ token_hash: linkFields(mails[1]!).tokenHash, type: 'signup' })
    expect(older.error?.message).toBe('Email link is invalid or has expired')
    const newer = await backend
      .client()
      .auth.verifyOtp({ token_hash: linkFields(mails[0]!).tokenHash, type: 'signup' })
    expect(newer.error).toBeNull()
  })
})

describe('password sign-in', () => {
  it.each([
    { name: 'a wrong password', known: true, password: 'wrong-password' },
    { name: 'an unknown address', known: false, password: 'secret-123' },
  ])('answers "Invalid login credentials" for $name', async ({ known, password }) => {
    const email = freshEmail('pw')
    if (known) await backend.createUser({ email, password: 'secret-123' })
    const { data, error } = await backend.client().auth.signInWithPassword({ email, password })
    expect(data.session).toBeNull()
    expect(error?.message).toBe('Invalid login credentials')
    expect(error?.code).toBe('invalid_credentials')
    expect(error?.status).toBe(400)
  })

  it('refuses a password longer than 72 bytes like sign-up, where only the first 72 would count', async () => {
    const email = freshEmail('long')
    const password = 'é'.repeat(36)
    await backend.createUser({ email, password })
    expect((await backend.client().auth.signInWithPassword({ email, password })).error).toBeNull()
    for (const tried of [password + 'x', password + 'anything else']) {
      const { data, error } = await backend.client().auth.signInWithPassword({ email, password: tried })
      expect(data.session).toBeNull()
      expect(error).toMatchObject({
        message: 'Password cannot be longer than 72 characters',
        code: 'validation_failed',
        status: 400,
      })
    }
  })

  it('answers the session the client keeps: the signed-in user, a stored refresh token, a token that works', async () => {
    const email = freshEmail('session')
    const { user } = await backend.createUser({ email, password: 'secret-123' })
    const { data, error } = await backend.client().auth.signInWithPassword({ email, password: 'secret-123' })
    expect(error).toBeNull()
    const session = data.session!
    expect(session.user).toMatchObject({ id: user.id, email, identities: [{ provider: 'email', email }] })
    expect(Date.parse(session.user.last_sign_in_at!)).toBeGreaterThan(Date.parse(user.last_sign_in_at!))
    const claims = JSON.parse(Buffer.from(session.access_token.split('.')[1]!, 'base64url').toString())
    expect(claims).toMatchObject({ sub: user.id, email, amr: [{ method: 'password' }] })
    const stored = await backend.sql(
      `select s.id, s.amr from auth.refresh_tokens r join auth.sessions s on s.id = r.session_id
        where r.token_hash = $1 and r.user_id = $2 and not r.revoked`,
      [sha256Hex(session.refresh_token), user.id],
    )
    expect(stored).toEqual([{ id: claims.session_id, amr: claims.amr }])
    const reader = backend.client({
      global: { headers: { Authorization: `Bearer ${session.access_token}` } },
    })
    expect((await reader.auth.getUser(session.access_token)).data.user?.id).toBe(user.id)
  })

  it('ignores the case of the address', async () => {
    const email = freshEmail('case')
    await backend.createUser({ email, password: 'secret-123' })
    const { error } = await backend
      .client()
      .auth.signInWithPassword({ email: email.toUpperCase(), password: 'secret-123' })
    expect(error).toBeNull()
  })
})

describe('sign-in link', () => {
  it('creates the account on first use and signs in through the link', async () => {
    const email = freshEmail('magic')
    const client = backend.client()
    const sent = await client.auth.signInWithOtp({
      email,
      options: { emailRedirectTo: 'tarmelo://auth/confirm' },
    })
    expect(sent.error).toBeNull()
    const { url, tokenHash, type } = linkFields(await onlyMail(email))
    expect(url.href.startsWith('tarmelo://auth/confirm?')).toBe(true)
    expect(type).toBe('magiclink')
    const { data, error } = await client.auth.verifyOtp({ token_hash: tokenHash, type: 'magiclink' })
    expect(error).toBeNull()
    expect(data.user?.email).toBe(email)
    const profile = await backend.sql('select id from public.kb_profiles where id = $1', [data.user!.id])
    expect(profile).toHaveLength(1)
  })

  it('refuses to create an account when told not to', async () => {
    const { error } = await backend
      .client()
      .auth.signInWithOtp({ email: freshEmail('nocreate'), options: { shouldCreateUser: false } })
    expect(error?.message).toBe('Signups not allowed for otp')
  })

  it('sends links for a return address off the allow list to the site instead', async () => {
    const email = freshEmail('evil')
    await backend
      .client()
      .auth.signInWithOtp({ email, options: { emailRedirectTo: 'https://evil.example/auth/confirm' } })
    const { url } = linkFields(await onlyMail(email))
    expect(`${url.origin}${url.pathname}`).toBe(`${SITE}/auth/confirm`)
  })

  it('opened on the service itself, redirects with the session in the fragment, and a used link with an error', async () => {
    const email = freshEmail('get')
    await backend.client().auth.signInWithOtp({ email, options: { emailRedirectTo: `${SITE}/auth/confirm` } })
    const { tokenHash } = linkFields(await onlyMail(email))
    const verifyUrl = `${backend.url}/auth/v1/verify?token=${tokenHash}&type=magiclink&redirect_to=${encodeURIComponent(`${SITE}/auth/callback`)}`
    const back = await location(verifyUrl)
    expect(`${back.origin}${back.pathname}`).toBe(`${SITE}/auth/callback`)
    const fragment = new URLSearchParams(back.hash.slice(1))
    expect(fragment.get('token_type')).toBe('bearer')
    expect(fragment.get('type')).toBe('magiclink')
    const client = backend.client()
    const { data, error } = await client.auth.setSession({
      access_token: fragment.get('access_token')!,
      refresh_token: fragment.get('refresh_token')!,
    })
    expect(error).toBeNull()
    expect(data.user?.email).toBe(email)

    const used = new URLSearchParams((await location(verifyUrl)).hash.slice(1))
    expect(used.get('error')).toBe('access_denied')
    expect(used.get('error_code')).toBe('otp_expired')
    expect(used.get('access_token')).toBeNull()
  })
  it('with the code flow, opened on the service, returns a code the requesting client exchanges', async () => {
    const email = freshEmail('pkce-link')
    const client = backend.client({ auth: { flowType: 'pkce' } })
    await client.auth.signInWithOtp({ email, options: { emailRedirectTo: `${SITE}/auth/callback` } })
    const { tokenHash } = linkFields(await onlyMail(email))
    const back = await location(`${backend.url}/auth/v1/verify?token=${tokenHash}&type=magiclink`)
    expect(`${back.origin}${back.pathname}`).toBe(`${SITE}/auth/callback`)
    expect(back.hash).toBe('')
    const { data, error } = await client.auth.exchangeCodeForSession(back.searchParams.get('code')!)
    expect(error).toBeNull()
    expect(data.user?.email).toBe(email)
  })
})

describe('password reset', () => {
  it('mails a recovery link that signs in, after which the password can be changed', async () => {
    const email = freshEmail('reset')
    await backend.createUser({ email, password: 'old-secret' })
    const client = backend.client()
    expect(
      (await client.auth.resetPasswordForEmail(email, { redirectTo: `${SITE}/auth/confirm` })).error,
    ).toBeNull()
    const { tokenHash, type } = linkFields(await onlyMail(email))
    expect(type).toBe('recovery')
    const verified = await client.auth.verifyOtp({ token_hash: tokenHash, type: 'recovery' })
    expect(verified.error).toBeNull()

    const same = await client.auth.updateUser({ password: 'old-secret' })
    expect(same.error?.code).toBe('same_password')
    expect((await client.auth.updateUser({ password: 'new-secret' })).error).toBeNull()

    const old = await backend.client().auth.signInWithPassword({ email, password: 'old-secret' })
    expect(old.error?.message).toBe('Invalid login credentials')
    const fresh = await backend.client().auth.signInWithPassword({ email, password: 'new-secret' })
    expect(fresh.error).toBeNull()
  })

  it('answers the same for an unknown address and sends nothing', async () => {
    const email = freshEmail('nobody')
    expect((await backend.client().auth.resetPasswordForEmail(email)).error).toBeNull()
    expect(await backend.mailbox(email)).toEqual([])
  })

  it('does not take a recovery link as a sign-in link', async () => {
    const email = freshEmail('kind')
    await backend.createUser({ email, password: 'secret-123' })
    await backend.client().auth.resetPasswordForEmail(email)
    const { tokenHash } = linkFields(await onlyMail(email))
    const { error } = await backend.client().auth.verifyOtp({ token_hash: tokenHash, type: 'magiclink' })
    expect(error?.message).toBe('Email link is invalid or has expired')
  })
})

describe('user', () => {
  it('reads and updates metadata of the signed-in user', async () => {
    const { client } = await backend.createUser({
      email: freshEmail('meta'),
      password: 'secret-123',
      data: { a: 1 },
    })
    const { data, error } = await client.auth.updateUser({ data: { b: 2 } })
    expect(error).toBeNull()
    expect(data.user?.user_metadata).toMatchObject({ a: 1, b: 2 })
    expect((await client.auth.getUser()).data.user?.user_metadata).toMatchObject({ a: 1, b: 2 })
  })
})

describe('Google stand-in', () => {
  /** Opens the stand-in page and answers the one-time token its form carries. */
  async function openStandIn(providerUrl: string): Promise<{ page: URL; html: string; token: string }> {
    const page = await location(providerUrl)
    const html = await (await fetch(page)).text()
    expect(html).toContain('Sign in with Google')
    const token = /name="page_token" value="([^"]+)"/.exec(html)?.[1]
    expect(token).toBeTruthy()
    return { page, html, token: token! }
  }

  async function signInOnStandIn(providerUrl: string, email: string, name: string): Promise<URL> {
    const { page, token } = await openStandIn(providerUrl)
    return location(page.href, {
      method: 'POST',
      body: new URLSearchParams({ page_token: token, email, name }),
    })
  }

  const standInUrl = async () =>
    (
      await backend.client().auth.signInWithOAuth({
        provider: 'google',
        options: { redirectTo: `${SITE}/auth/callback`, skipBrowserRedirect: true },
      })
    ).data.url!

  it('returns tokens in the fragment (implicit flow) and creates the profile with the name', async () => {
    const client = backend.client()
    const { data } = await client.auth.signInWithOAuth({
      provider: 'google',
      options: { redirectTo: `${SITE}/auth/callback`, skipBrowserRedirect: true },
    })
    const email = freshEmail('google')
    const back = await signInOnStandIn(data.url!, email, 'Grace <b>Hopper</b>')
    expect(`${back.origin}${back.pathname}`).toBe(`${SITE}/auth/callback`)
    const fragment = new URLSearchParams(back.hash.slice(1))
    const session = await client.auth.setSession({
      access_token: fragment.get('access_token')!,
      refresh_token: fragment.get('refresh_token')!,
    })
    expect(session.data.user?.email).toBe(email)
    expect(session.data.user?.app_metadata.provider).toBe('google')
    const [profile] = await backend.sql('select full_name from public.kb_profiles where id = $1', [
      session.data.user!.id,
    ])
    expect(profile).toEqual({ full_name: 'Grace <b>Hopper</b>' })

    // The page never shows who has an account.
    const { html } = await openStandIn(data.url!)
    expect(html).not.toContain(email)
    expect(html).not.toContain('Hopper')
  })

  it('signs in only with the one-time token of a page it served', async () => {
    const { page, token } = await openStandIn(await standInUrl())
    const post = (fields: Record<string, string>) =>
      fetch(page.href, { method: 'POST', body: new URLSearchParams(fields), redirect: 'manual' })
    const email = freshEmail('forged')
    for (const fields of [{ email }, { email, page_token: 'made-up' }] as Record<string, string>[]) {
      const refused = await post(fields)
      expect(refused.status).toBe(400)
      expect(await refused.text()).toContain('This sign-in page has expired')
    }
    expect(await backend.sql('select 1 from auth.users where email = $1', [email])).toEqual([])

    expect((await post({ email, page_token: token })).status).toBe(302)
    const replay = await post({ email: freshEmail('replay'), page_token: token })
    expect(replay.status).toBe(400)
    expect(await backend.sql('select email from auth.users where email like $1', ['replay-%'])).toEqual([])
  })

  it('takes the return address from the page it served, not from the form', async () => {
    const { page, token } = await openStandIn(await standInUrl())
    const form = new URLSearchParams({
      page_token: token,
      email: freshEmail('moved'),
      redirect_to: 'https://app.example.test/elsewhere',
    })
    const back = await location(page.href, { method: 'POST', body: form })
    expect(`${back.origin}${back.pathname}`).toBe(`${SITE}/auth/callback`)
  })

  it('cancels back to the app with the provider error', async () => {
    const { page, token } = await openStandIn(await standInUrl())
    const back = await location(page.href, {
      method: 'POST',
      body: new URLSearchParams({ page_token: token, cancel: '1' }),
    })
    expect(`${back.origin}${back.pathname}`).toBe(`${SITE}/auth/callback`)
    expect(back.searchParams.get('error')).toBe('access_denied')
  })

  it('returns a code that only the client holding the verifier can exchange (PKCE)', async () => {
    const client = backend.client({ auth: { flowType: 'pkce' } })
    const { data } = await client.auth.signInWithOAuth({
      provider: 'google',
      options: { redirectTo: 'tarmelo://auth/callback', skipBrowserRedirect: true },
    })
    expect(new URL(data.url!).searchParams.get('code_challenge_method')).toBe('s256')
    const email = freshEmail('pkce')
    const back = await signInOnStandIn(data.url!, email, 'Pat')
    expect(back.href.startsWith('tarmelo://auth/callback?code=')).toBe(true)
    const code = back.searchParams.get('code')!

    const stranger = await fetch(`${backend.url}/auth/v1/token?grant_type=pkce`, {
      method: 'POST',
      headers: { apikey: backend.publishableKey, 'content-type': 'application/json' },
      body: JSON.stringify({ auth_code: code, code_verifier: 'x'.repeat(56) }),
    })
    expect(stranger.status).toBe(403)

    const exchanged = await client.auth.exchangeCodeForSession(code)
    expect(exchanged.error).toBeNull()
    expect(exchanged.data.user?.email).toBe(email)
    expect((await client.auth.exchangeCodeForSession(code)).error).not.toBeNull()
  })

  it('links Google to an existing account with the same address', async () => {
    const email = freshEmail('link')
    const { user } = await backend.createUser({ email, password: 'secret-123' })
    const { data } = await backend
      .client()
      .auth.signInWithOAuth({ provider: 'google', options: { skipBrowserRedirect: true } })
    const back = await signInOnStandIn(data.url!, email, 'Linked')
    expect(back.href.startsWith(`${SITE}/#access_token=`)).toBe(true)
    const identities = await backend.sql<{ provider: string }>(
      'select provider from auth.identities where user_id = $1 order by provider',
      [user.id],
    )
    expect(identities.map((i) => i.provider)).toEqual(['email', 'google'])
  })

  it('refuses other providers', async () => {
    const res = await fetch(`${backend.url}/auth/v1/authorize?provider=github`)
    expect(res.status).toBe(400)
  })
})

describe('refresh and sign-out', () => {
  const refresh = (token: string) =>
    fetch(`${backend.url}/auth/v1/token?grant_type=refresh_token`, {
      method: 'POST',
      headers: { apikey: backend.publishableKey, 'content-type': 'application/json' },
      body: JSON.stringify({ refresh_token: token }),
    })

  const sessionOf = async (client: SupabaseClient) => (await client.auth.getSession()).data.session!
  /** Moves a used token's trade into the past, as if it came back that many seconds later. */
  const usedAgo = (token: string, seconds: number) =>
    backend.sql(
      `update auth.refresh_tokens set updated_at = now() - make_interval(secs => $2) where token_hash = $1`,
      [sha256Hex(token), seconds],
    )

  it('rotates refresh tokens and ends the session when a used one comes back later', async () => {
    const { client } = await backend.createUser({ email: freshEmail('rotate'), password: 'secret-123' })
    const first = await sessionOf(client)
    const { data, error } = await client.auth.refreshSession()
    expect(error).toBeNull()
    const second = data.session!
    expect(second.refresh_token).not.toBe(first.refresh_token)
    expect(second.user.id).toBe(first.user.id)

    await usedAgo(first.refresh_token, REFRESH_REUSE_SECONDS + 1)
    const reuse = await refresh(first.refresh_token)
    expect(reuse.status).toBe(400)
    expect(await reuse.json()).toMatchObject({
      code: 'refresh_token_already_used',
      msg: 'Invalid Refresh Token: Already Used',
    })
    // The leaked token took the whole session with it, including the newest token.
    expect((await refresh(second.refresh_token)).status).toBe(400)
  })

  it('accepts two refreshes of one token at the same moment (two windows) and keeps the session', async () => {
    const { client } = await backend.createUser({ email: freshEmail('twice'), password: 'secret-123' })
    const { refresh_token } = await sessionOf(client)
    const answers = await Promise.all([refresh(refresh_token), refresh(refresh_token)])
    expect(answers.map((a) => a.status)).toEqual([200, 200])
    const [a, b] = (await Promise.all(answers.map((r) => r.json()))) as { refresh_token: string }[]
    // Both windows hold the one current token; it still works afterwards, and so does the session.
    expect(a!.refresh_token).toBe(b!.refresh_token)
    expect((await refresh(a!.refresh_token)).status).toBe(200)
    expect(
      await backend.sql('select 1 from auth.sessions where user_id = $1', [
        (await sessionOf(client)).user.id,
      ]),
    ).toHaveLength(1)
  })

  it('ends the session when a used token comes back after its successor was traded too', async () => {
    const { client } = await backend.createUser({ email: freshEmail('chain'), password: 'secret-123' })
    const first = await sessionOf(client)
    const second = (await (await refresh(first.refresh_token)).json()) as { refresh_token: string }
    const third = (await (await refresh(second.refresh_token)).json()) as { refresh_token: string }
    expect((await refresh(first.refresh_token)).status).toBe(400)
    expect((await refresh(third.refresh_token)).status).toBe(400)
  })

  it('signing out ends the session for refresh and for the user endpoint', async () => {
    const { client } = await backend.createUser({ email: freshEmail('out'), password: 'secret-123' })
    const session = (await client.auth.getSession()).data.session!
    expect((await client.auth.signOut()).error).toBeNull()
    expect((await client.auth.getSession()).data.session).toBeNull()
    expect((await refresh(session.refresh_token)).status).toBe(400)
    const user = await fetch(`${backend.url}/auth/v1/user`, {
      headers: { apikey: backend.publishableKey, authorization: `Bearer ${session.access_token}` },
    })
    expect(user.status).toBe(403)
    expect(await user.json()).toMatchObject({ code: 'session_not_found' })
  })
})

describe('keys and tokens', () => {
  it.each([
    { name: 'no key', headers: {}, status: 401, message: 'No API key found in request' },
    {
      name: 'a wrong key',
      headers: { apikey: 'sb_publishable_wrong' },
      status: 401,
      message: 'Invalid API key',
    },
  ])('refuses a request with $name', async ({ headers, status, message }) => {
    const res = await fetch(`${backend.url}/auth/v1/token?grant_type=password`, {
      method: 'POST',
      headers: { 'content-type': 'application/json', ...(headers as Record<string, string>) },
      body: JSON.stringify({ email: 'a@example.test', password: 'secret-123' }),
    })
    expect(res.status).toBe(status)
    expect(((await res.json()) as { message: string }).message).toBe(message)
  })

  it('refuses a forged or expired access token on the user endpoint', async () => {
    const { client } = await backend.createUser({ email: freshEmail('forge'), password: 'secret-123' })
    const token = (await client.auth.getSession()).data.session!.access_token
    const [header, payload, signature] = token.split('.')
    const claims = JSON.parse(Buffer.from(payload!, 'base64url').toString())
    const forged = `${header}.${Buffer.from(JSON.stringify({ ...claims, role: 'service_role' })).toString('base64url')}.${signature}`
    const expired = await new SignJWT({ ...claims, exp: Math.floor(Date.now() / 1000) - 10 })
      .setProtectedHeader({ alg: 'HS256' })
      .sign(backend.ctx.keys.jwtSecret)
    for (const bad of [forged, expired]) {
      const res = await fetch(`${backend.url}/auth/v1/user`, {
        headers: { apikey: backend.publishableKey, authorization: `Bearer ${bad}` },
      })
      expect(res.status).toBe(403)
      expect(((await res.json()) as { code: string }).code).toBe('bad_jwt')
    }
  })
})
