import type pg from 'pg'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startTestBackend, type SignedInUser, type TestBackend } from '../../testing/index'
import { callerFromToken } from '../http/caller'
import type { Caller } from '../roles'

let backend: TestBackend
let ada: SignedInUser
let ben: SignedInUser
let adaCaller: Caller

beforeAll(async () => {
  backend = await startTestBackend()
  ada = await backend.createUser({
    email: 'ada@example.test',
    password: 'secret-123',
    data: { full_name: 'Ada' },
  })
  ben = await backend.createUser({ email: 'ben@example.test', password: 'secret-123', data: { name: 'Ben' } })
  const token = (await ada.client.auth.getSession()).data.session!.access_token
  adaCaller = await callerFromToken(token, backend.ctx)
})
afterAll(() => backend?.stop())

/** Runs one statement as Ada, through her real access token. */
function asAda(text: string, params: unknown[] = []): Promise<pg.QueryResult> {
  return backend.ctx.db.asCaller(adaCaller, (c) => c.query(text, params))
}

describe('profiles', () => {
  it('are created with the account, the name taken from the sign-up data', async () => {
    const rows = await backend.sql(
      'select id, full_name, is_super_admin, preferences from public.kb_profiles order by full_name',
    )
    expect(rows).toEqual([
      { id: ada.user.id, full_name: 'Ada', is_super_admin: false, preferences: {} },
      { id: ben.user.id, full_name: 'Ben', is_super_admin: false, preferences: {} },
    ])
  })

  it('show a user only their own row for now', async () => {
    const { rows } = await asAda('select id from public.kb_profiles')
    expect(rows).toEqual([{ id: ada.user.id }])
  })

  it.each([
    {
      name: 'her own name, language and shortcuts',
      sql: "update public.kb_profiles set full_name = 'Ada L.', language = 'fr', preferences = '{\"keyboard_shortcuts\":{}}', updated_at = now() where id = $1",
      own: true,
      changed: 1,
    },
    {
      name: "someone else's name",
      sql: "update public.kb_profiles set full_name = 'Mallory' where id = $1",
      own: false,
      changed: 0,
    },
  ])('let a user update $name only where the row is hers', async ({ sql, own, changed }) => {
    const result = await asAda(sql, [own ? ada.user.id : ben.user.id])
    expect(result.rowCount).toBe(changed)
    const [benRow] = await backend.sql('select full_name from public.kb_profiles where id = $1', [
      ben.user.id,
    ])
    expect(benRow).toEqual({ full_name: 'Ben' })
  })

  it.each([
    {
      name: 'making herself an administrator',
      sql: 'update public.kb_profiles set is_super_admin = true where id = $1',
    },
    { name: 'changing her id', sql: 'update public.kb_profiles set id = gen_random_uuid() where id = $1' },
    { name: 'creating a profile', sql: 'insert into public.kb_profiles (id) values ($1)' },
    { name: 'deleting her profile', sql: 'delete from public.kb_profiles where id = $1' },
  ])('refuse $name', async ({ sql }) => {
    await expect(asAda(sql, [ada.user.id])).rejects.toMatchObject({ code: '42501' })
    const [row] = await backend.sql('select is_super_admin from public.kb_profiles where id = $1', [
      ada.user.id,
    ])
    expect(row).toEqual({ is_super_admin: false })
  })

  it('keep usernames unique', async () => {
    await asAda("update public.kb_profiles set username = 'taken' where id = $1", [ada.user.id])
    await expect(
      backend.ctx.db.asCaller(
        await callerFromToken((await ben.client.auth.getSession()).data.session!.access_token, backend.ctx),
        (c) => c.query("update public.kb_profiles set username = 'taken' where id = $1", [ben.user.id]),
      ),
    ).rejects.toMatchObject({ code: '23505' })
  })

  it('are not readable signed out', async () => {
    const anon: Caller = { role: 'anon', claims: { role: 'anon' }, userId: null, token: null }
    await expect(
      backend.ctx.db.asCaller(anon, (c) => c.query('select * from public.kb_profiles')),
    ).rejects.toMatchObject({
      code: '42501',
    })
  })
})
