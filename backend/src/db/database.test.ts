import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import type { Caller } from '../roles'
import { Database } from './database'

let backend: TestBackend
beforeAll(async () => {
  backend = await startTestBackend()
  await backend.sql('create table public.notes (id serial primary key, body text)')
})
afterAll(() => backend?.stop())

const user: Caller = {
  role: 'authenticated',
  claims: { sub: '0b7e2f0a-1111-4c2e-9a55-0d6f3c1b2a01', role: 'authenticated', email: 'u@example.test' },
  userId: '0b7e2f0a-1111-4c2e-9a55-0d6f3c1b2a01',
  token: null,
}

describe('caller transactions', () => {
  it("run as the caller's role with the caller's claims, and only inside the transaction", async () => {
    const seen = await backend.ctx.db.asCaller(user, async (c) => {
      const { rows } = await c.query(
        "select current_user, auth.uid() as uid, auth.role() as role, auth.email() as email, current_setting('statement_timeout') as timeout, current_setting('jit') as jit",
      )
      return rows[0]
    })
    expect(seen).toEqual({
      current_user: 'authenticated',
      uid: user.userId,
      role: 'authenticated',
      email: 'u@example.test',
      timeout: '8s',
      jit: 'off',
    })
    const after = await backend.sql(
      "select current_user, current_setting('request.jwt.claims', true) as claims, current_setting('statement_timeout') as timeout",
    )
    expect(after[0]).toMatchObject({ current_user: 'postgres', timeout: '0' })
    expect(after[0]!.claims || null).toBeNull()
  })

  it.each([
    ['anon', undefined, '3s'],
    ['service_role', undefined, '0'],
    ['authenticated', 2000, '2s'],
    ['anon', 5000, '3s'],
  ] as const)(
    'give %s with a limit of %s ms the statement limit %s',
    async (role, statementLimitMs, timeout) => {
      const caller: Caller = { role, claims: { role }, userId: null, token: null }
      const seen = await backend.ctx.db.asCaller(
        caller,
        async (c) => (await c.query('show statement_timeout')).rows[0],
        { statementLimitMs },
      )
      expect(seen).toEqual({ statement_timeout: timeout })
    },
  )

  it('run read-only statements for the caller in one trip, leaving the pooled connection as it was', async () => {
    const [seen] = await backend.ctx.db.asCallerInOneTrip(user, [
      {
        text: "select current_user, auth.uid() as uid, current_setting('statement_timeout') as timeout",
        values: [],
      },
    ])
    expect(seen?.rows[0]).toEqual({ current_user: 'authenticated', uid: user.userId, timeout: '8s' })
    await expect(
      backend.ctx.db.asCallerInOneTrip(user, [
        { text: "insert into public.notes (body) values ('no')", values: [] },
      ]),
    ).rejects.toMatchObject({ code: '25006' })
    // The pool hands out the connection it got back last.
    const after = await backend.ctx.db.query(
      "select current_user, current_setting('request.jwt.claims', true) as claims, current_setting('statement_timeout') as timeout",
    )
    expect(after.rows[0]).toMatchObject({ current_user: 'postgres', timeout: '0' })
    expect(after.rows[0]!.claims || null).toBeNull()
    expect(await backend.sql('select * from public.notes')).toEqual([])
  })

  it('prepare named statements of a trip once, and after a failed trip only those the server holds', async () => {
    const named = (name: string) => ({ name, text: `select $1::text as ${name}`, values: [name] })
    const refused = { text: "insert into public.notes (body) values ('no')", values: [] }
    await expect(
      backend.ctx.db.asCallerInOneTrip(user, [named('before'), refused, named('behind')]),
    ).rejects.toMatchObject({ code: '25006' })
    const results = await backend.ctx.db.asCallerInOneTrip(user, [named('before'), named('behind')])
    expect(results.map((r) => r.rows[0])).toEqual([{ before: 'before' }, { behind: 'behind' }])
  })

  it('cut off a statement that runs past the limit', async () => {
    await expect(
      backend.ctx.db.asCaller({ role: 'anon', claims: { role: 'anon' }, userId: null, token: null }, (c) =>
        c.query('select pg_sleep(4)'),
      ),
    ).rejects.toMatchObject({ code: '57014' })
  })

  it('refuse writes in a read-only transaction', async () => {
    await expect(
      backend.ctx.db.asCaller(user, (c) => c.query("insert into public.notes (body) values ('no')"), {
        readOnly: true,
      }),
    ).rejects.toMatchObject({ code: '25006' })
    expect(await backend.sql('select * from public.notes')).toEqual([])
  })

  it('roll back everything when the work fails', async () => {
    await expect(
      backend.ctx.db.asCaller(user, async (c) => {
        await c.query("insert into public.notes (body) values ('kept?')")
        throw new Error('boom')
      }),
    ).rejects.toThrow('boom')
    expect(await backend.sql('select * from public.notes')).toEqual([])
  })

  it('never run the work, least of all as the owner, when the set-up fails, and say why it failed', async () => {
    // A role the database does not know makes the set-up itself fail, after its statement is sent.
    const stranger = { ...user, role: 'nobody' } as unknown as Caller
    const ran: string[] = []
    await expect(
      backend.ctx.db.asCaller(stranger, async (c) => {
        await c.query("insert into public.notes (body) values ('as whom?')")
        ran.push('insert')
      }),
    ).rejects.toThrow(/role "nobody" does not exist/)
    await expect(
      backend.ctx.db.statementAsCaller(stranger, {
        text: "insert into public.notes (body) values ('as whom?')",
        values: [],
      }),
    ).rejects.toThrow(/role "nobody" does not exist/)
    expect(ran).toEqual([])
    expect(await backend.sql('select * from public.notes')).toEqual([])
  })

  it('answer a single statement with its own set-up and commit, read-only when asked', async () => {
    const { rows } = await backend.ctx.db.statementAsCaller(
      user,
      {
        text: "select current_user, auth.uid() as uid, current_setting('transaction_read_only') as read_only, $1::text as value",
        values: ['it'],
      },
      { readOnly: true },
    )
    expect(rows).toEqual([{ current_user: 'authenticated', uid: user.userId, read_only: 'on', value: 'it' }])
    await expect(
      backend.ctx.db.statementAsCaller(
        user,
        { text: "insert into public.notes (body) values ('no')", values: [] },
        { readOnly: true },
      ),
    ).rejects.toMatchObject({ code: '25006' })
    // The connection that failed goes back clean: the next caller's work runs as that caller.
    const after = await Promise.all(
      Array.from({ length: 12 }, () =>
        backend.ctx.db.statementAsCaller(user, { text: 'select current_user', values: [] }),
      ),
    )
    expect(new Set(after.map((r) => r.rows[0]?.current_user))).toEqual(new Set(['authenticated']))
    expect((await backend.sql('select current_user'))[0]).toEqual({ current_user: 'postgres' })
  })

  it('keep nothing of a single statement that fails, and cut it off at the statement limit', async () => {
    const anon: Caller = { role: 'anon', claims: { role: 'anon' }, userId: null, token: null }
    await backend.sql('grant insert on public.notes to authenticated')
    try {
      await expect(
        backend.ctx.db.statementAsCaller(user, {
          text: "with written as (insert into public.notes (body) values ('half') returning id) select 1 / 0 from written",
          values: [],
        }),
      ).rejects.toMatchObject({ code: '22012' })
    } finally {
      await backend.sql('revoke insert on public.notes from authenticated')
    }
    await expect(
      backend.ctx.db.statementAsCaller(anon, { text: 'select pg_sleep(4)', values: [] }),
    ).rejects.toMatchObject({ code: '57014' })
    expect(await backend.sql('select * from public.notes')).toEqual([])
    // Its settings ended with it: the pool hands out the connection it got back last.
    const after = await backend.ctx.db.query(
      "select current_user, current_setting('request.jwt.claims', true) as claims, current_setting('statement_timeout') as timeout, current_setting('transaction_read_only') as read_only",
    )
    expect(after.rows[0]).toMatchObject({ current_user: 'postgres', timeout: '0', read_only: 'off' })
    expect(after.rows[0]!.claims || null).toBeNull()
  })

  it('keep serving as the caller on one connection, whichever way and whatever failed before', async () => {
    // One connection prepares the caller's set-up once and then only binds it, in both ways.
    const db = new Database({ connectionString: backend.ctx.config.databaseUrl!, max: 1 })
    const whoAmI = { text: 'select current_user, auth.uid() as uid', values: [] }
    const failing = { text: 'select 1 / 0', values: [] }
    const seen: unknown[] = []
    try {
      for (const readOnly of [false, true, false]) {
        seen.push((await db.statementAsCaller(user, whoAmI, { readOnly })).rows[0])
        await expect(db.statementAsCaller(user, failing, { readOnly })).rejects.toMatchObject({
          code: '22012',
        })
        seen.push(await db.asCaller(user, async (c) => (await c.query(whoAmI.text)).rows[0], { readOnly }))
      }
    } finally {
      await db.close()
    }
    expect(seen).toEqual(Array(6).fill({ current_user: 'authenticated', uid: user.userId }))
  })

  it('let anon reach new public tables through the default grants, and only as far as row rules allow', async () => {
    await backend.sql('alter table public.notes enable row level security')
    const anon: Caller = { role: 'anon', claims: { role: 'anon' }, userId: null, token: null }
    await backend.sql("insert into public.notes (body) values ('hidden')")
    const rows = await backend.ctx.db.asCaller(
      anon,
      async (c) => (await c.query('select * from public.notes')).rows,
    )
    expect(rows).toEqual([])
  })
})
