import type { Queryable } from '../db/queryable'
import { authError } from './errors'
import { passwords } from './password-hashing'

/** A row of auth.users as to_jsonb gives it (timestamps as ISO texts). */
export interface UserRow {
  id: string
  aud: string
  role: string
  email: string
  encrypted_password: string | null
  email_confirmed_at: string | null
  confirmation_sent_at: string | null
  recovery_sent_at: string | null
  last_sign_in_at: string | null
  raw_app_meta_data: Record<string, unknown>
  raw_user_meta_data: Record<string, unknown>
  created_at: string
  updated_at: string
}

export interface IdentityRow {
  id: string
  user_id: string
  provider: string
  provider_id: string
  identity_data: Record<string, unknown>
  last_sign_in_at: string | null
  created_at: string
  updated_at: string
}

export function normaliseEmail(email: string): string {
  return email.trim().toLowerCase()
}

export function hashPassword(password: string): Promise<string> {
  return passwords.hash(password)
}

export function passwordMatches(user: UserRow, password: string): Promise<boolean> {
  return passwords.compare(password, user.encrypted_password)
}

export async function findUserByEmail(db: Queryable, email: string): Promise<UserRow | null> {
  const { rows } = await db.query<{ u: UserRow }>(
    'select to_jsonb(u) as u from auth.users u where lower(u.email) = lower($1)',
    [normaliseEmail(email)],
  )
  return rows[0]?.u ?? null
}

export async function findUserById(db: Queryable, id: string): Promise<UserRow | null> {
  const { rows } = await db.query<{ u: UserRow }>(
    'select to_jsonb(u) as u from auth.users u where u.id = $1',
    [id],
  )
  return rows[0]?.u ?? null
}

export interface NewUser {
  email: string
  password: string | null
  userData?: Record<string, unknown>
  provider: string
  /** The account's id at the provider; e-mail accounts use the user id. */
  providerId?: string
  confirmed: boolean
}

/** Creates the account and its identity; the profile row follows from the database trigger. */
export async function insertUser(db: Queryable, input: NewUser): Promise<UserRow> {
  const email = normaliseEmail(input.email)
  const hash = input.password === null ? null : await hashPassword(input.password)
  // Two sign-ups for one address at once: the second meets the unique index.
  const { rows } = await db
    .query<{ u: UserRow }>(
      `insert into auth.users (email, encrypted_password, email_confirmed_at, raw_app_meta_data, raw_user_meta_data)
       values ($1, $2, case when $3 then now() end, $4, $5)
       returning to_jsonb(users.*) as u`,
      [
        email,
        hash,
        input.confirmed,
        { provider: input.provider, providers: [input.provider] },
        input.userData ?? {},
      ],
    )
    .catch((err: { code?: string }) => {
      if (err.code === '23505') throw authError(422, 'user_already_exists', 'User already registered')
      throw err
    })
  const user = rows[0]!.u
  const providerId = input.providerId ?? user.id
  await upsertIdentity(db, user.id, input.provider, providerId, {
    sub: providerId,
    email,
    email_verified: input.confirmed,
    ...(input.userData ?? {}),
  })
  return user
}

export async function upsertIdentity(
  db: Queryable,
  userId: string,
  provider: string,
  providerId: string,
  data: Record<string, unknown>,
): Promise<void> {
  await db.query(
    `insert into auth.identities (user_id, provider, provider_id, identity_data, last_sign_in_at)
     values ($1, $2, $3, $4, now())
     on conflict (provider, provider_id) do update
       set identity_data = auth.identities.identity_data || excluded.identity_data, last_sign_in_at = now(), updated_at = now()`,
    [userId, provider, providerId, data],
  )
  await db.query(
    `update auth.users
        set raw_app_meta_data = jsonb_set(raw_app_meta_data, '{providers}',
              (select coalesce(jsonb_agg(distinct i.provider), '[]') from auth.identities i where i.user_id = $1))
      where id = $1`,
    [userId],
  )
}

export async function confirmEmail(db: Queryable, userId: string): Promise<void> {
  await db.query(
    'update auth.users set email_confirmed_at = coalesce(email_confirmed_at, now()), updated_at = now() where id = $1',
    [userId],
  )
}

export async function setPassword(db: Queryable, userId: string, password: string): Promise<void> {
  await db.query('update auth.users set encrypted_password = $2, updated_at = now() where id = $1', [
    userId,
    await hashPassword(password),
  ])
}

export async function mergeUserData(
  db: Queryable,
  userId: string,
  data: Record<string, unknown>,
): Promise<void> {
  await db.query(
    'update auth.users set raw_user_meta_data = raw_user_meta_data || $2, updated_at = now() where id = $1',
    [userId, data],
  )
}

/**
 * The user's identities, oldest first, as one JSON array, for a query to answer beside the user;
 * `userId` is the SQL naming the user's id.
 */
export function identitiesOf(userId: string): string {
  return `(select coalesce(jsonb_agg(to_jsonb(i) order by i.created_at), '[]') from auth.identities i where i.user_id = ${userId})`
}

/** The user object the client library reads. */
export async function userJson(db: Queryable, user: UserRow): Promise<Record<string, unknown>> {
  const { rows } = await db.query<{ identities: IdentityRow[] }>(
    `select ${identitiesOf('$1')} as identities`,
    [user.id],
  )
  return userObject(user, rows[0]!.identities)
}

/** The user object the client library reads, from the user's row and its identities. */
export function userObject(user: UserRow, identities: IdentityRow[]): Record<string, unknown> {
  return {
    id: user.id,
    aud: user.aud,
    role: user.role,
    email: user.email,
    email_confirmed_at: user.email_confirmed_at,
    phone: '',
    confirmation_sent_at: user.confirmation_sent_at,
    confirmed_at: user.email_confirmed_at,
    recovery_sent_at: user.recovery_sent_at,
    last_sign_in_at: user.last_sign_in_at,
    app_metadata: user.raw_app_meta_data,
    user_metadata: user.raw_user_meta_data,
    identities: identities.map((i) => ({
      identity_id: i.id,
      id: i.provider_id,
      user_id: i.user_id,
      identity_data: i.identity_data,
      provider: i.provider,
      last_sign_in_at: i.last_sign_in_at,
      created_at: i.created_at,
      updated_at: i.updated_at,
      email: typeof i.identity_data.email === 'string' ? i.identity_data.email : undefined,
    })),
    created_at: user.created_at,
    updated_at: user.updated_at,
    is_anonymous: false,
  }
}
