import pg from 'pg'
import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { createPeople, createTeam, roleOf, type People, type Team } from '../../testing/people'

let backend: TestBackend
let people: People

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createPeople(backend, 'rights')
})
afterAll(async () => backend?.stop())

type Who = keyof People

const ADMINS_ONLY: { user: Who; allowed: boolean }[] = [
  { user: 'owner', allowed: true },
  { user: 'admin', allowed: true },
  { user: 'member', allowed: false },
  { user: 'outsider', allowed: false },
]

describe('workspace settings and deletion', () => {
  test.each(ADMINS_ONLY)(
    '$user updates name, description, currency and logo: $allowed',
    async ({ user, allowed }) => {
      const team = await createTeam(backend, people)
      const changes = {
        name: 'Renamed',
        description: 'New text',
        currency: 'CHF',
        logo_url: `${backend.url}/storage/v1/object/public/avatars/workspace-logos/${team.id}/logo-1.webp`,
      }
      const { data } = await people[user].client
        .from('kb_workspaces')
        .update(changes)
        .eq('id', team.id)
        .select()
      expect(data).toEqual(allowed ? [expect.objectContaining(changes)] : [])
      const [row] = await backend.sql<{ name: string }>('select name from kb_workspaces where id = $1', [
        team.id,
      ])
      expect(row?.name === 'Renamed').toBe(allowed)
    },
  )

  test.each([
    { name: 'slug', change: { slug: 'new-slug' } },
    { name: 'personal flag', change: { is_personal: true } },
    { name: 'creator', change: { created_by: '00000000-0000-0000-0000-000000000000' } },
    { name: 'an unknown currency', change: { currency: 'XYZ' } },
  ])('even the owner cannot change the $name', async ({ change }) => {
    const team = await createTeam(backend, people)
    const { error } = await people.owner.client
      .from('kb_workspaces')
      .update(change)
      .eq('id', team.id)
      .select()
    expect(error).not.toBeNull()
  })

  test.each([
    { user: 'owner', allowed: true },
    { user: 'admin', allowed: false },
    { user: 'member', allowed: false },
    { user: 'outsider', allowed: false },
  ] as { user: Who; allowed: boolean }[])(
    '$user deletes the workspace: $allowed',
    async ({ user, allowed }) => {
      const team = await createTeam(backend, people)
      const { data } = await people[user].client.from('kb_workspaces').delete().eq('id', team.id).select('id')
      expect(data).toEqual(allowed ? [{ id: team.id }] : [])
      expect(await backend.sql('select 1 from kb_workspaces where id = $1', [team.id])).toHaveLength(
        allowed ? 0 : 1,
      )
    },
  )
})

describe('role changes', () => {
  // target: whose row; to: the new role; expected: the role stored afterwards.
  const cases: { name: string; user: Who; target: Who; to: string; expected: string }[] = [
    {
      name: 'owner promotes a member to admin',
      user: 'owner',
      target: 'member',
      to: 'admin',
      expected: 'admin',
    },
    { name: 'owner demotes an admin', user: 'owner', target: 'admin', to: 'member', expected: 'member' },
    { name: 'admin promotes a member', user: 'admin', target: 'member', to: 'admin', expected: 'admin' },
    {
      name: 'admin cannot demote the owner',
      user: 'admin',
      target: 'owner',
      to: 'member',
      expected: 'owner',
    },
    {
      name: 'owner cannot make anyone owner',
      user: 'owner',
      target: 'admin',
      to: 'owner',
      expected: 'admin',
    },
    {
      name: 'admin cannot make anyone owner',
      user: 'admin',
      target: 'member',
      to: 'owner',
      expected: 'member',
    },
    {
      name: 'admin cannot change their own role',
      user: 'admin',
      target: 'admin',
      to: 'member',
      expected: 'admin',
    },
    {
      name: 'owner cannot demote themselves',
      user: 'owner',
      target: 'owner',
      to: 'admin',
      expected: 'owner',
    },
    {
      name: 'member cannot promote themselves',
      user: 'member',
      target: 'member',
      to: 'admin',
      expected: 'member',
    },
    {
      name: 'member cannot change the admin',
      user: 'member',
      target: 'admin',
      to: 'member',
      expected: 'admin',
    },
    {
      name: 'outsider cannot change anyone',
      user: 'outsider',
      target: 'member',
      to: 'admin',
      expected: 'member',
    },
  ]
  test.each(cases)('$name', async ({ user, target, to, expected }) => {
    const team = await createTeam(backend, people)
    const { data, error } = await people[user].client
      .from('kb_workspace_members')
      .update({ role: to })
      .eq('id', team.memberIds[target])
      .select()
      .single()
    const changed = expected === to
    expect(changed ? error : data).toBeNull()
    if (changed) expect(data).toMatchObject({ role: to, workspace_id: team.id })
    expect(await roleOf(backend, team.id, people[target].user.id)).toBe(expected)
  })

  test('a membership cannot be moved to another workspace or person', async () => {
    const team = await createTeam(backend, people)
    const { error } = await people.owner.client
      .from('kb_workspace_members')
      .update({ user_id: people.outsider.user.id })
      .eq('id', team.memberIds.member)
    expect(error?.code).toBe('42501')
  })
})

describe('removing members and leaving', () => {
  const cases: { name: string; user: Who; target: Who; removed: boolean }[] = [
    { name: 'owner removes a member', user: 'owner', target: 'member', removed: true },
    { name: 'owner removes an admin', user: 'owner', target: 'admin', removed: true },
    { name: 'admin removes a member', user: 'admin', target: 'member', removed: true },
    { name: 'admin cannot remove the owner', user: 'admin', target: 'owner', removed: false },
    { name: 'member cannot remove the admin', user: 'member', target: 'admin', removed: false },
    { name: 'outsider cannot remove anyone', user: 'outsider', target: 'member', removed: false },
    { name: 'admin leaves', user: 'admin', target: 'admin', removed: true },
    { name: 'member leaves', user: 'member', target: 'member', removed: true },
  ]
  test.each(cases)('$name', async ({ user, target, removed }) => {
    const team = await createTeam(backend, people)
    const { data } = await people[user].client
      .from('kb_workspace_members')
      .delete()
      .eq('id', team.memberIds[target])
      .select('id')
    expect(data).toEqual(removed ? [{ id: team.memberIds[target] }] : [])
    expect(await roleOf(backend, team.id, people[target].user.id)).toBe(removed ? null : target)
  })

  test('the only owner cannot leave; with a second owner they can', async () => {
    const team = await createTeam(backend, people)
    const leave = () =>
      people.owner.client
        .from('kb_workspace_members')
        .delete()
        .eq('workspace_id', team.id)
        .eq('user_id', people.owner.user.id)
    const refused = await leave()
    expect(refused.error).toMatchObject({ code: 'P0001', message: expect.stringMatching(/last owner/) })
    expect(await roleOf(backend, team.id, people.owner.user.id)).toBe('owner')

    await backend.sql(`update kb_workspace_members set role = 'owner' where id = $1`, [team.memberIds.admin])
    expect((await leave()).error).toBeNull()
    expect(await roleOf(backend, team.id, people.owner.user.id)).toBeNull()
  })

  test('even the service key cannot leave a workspace without an owner', async () => {
    const team = await createTeam(backend, people)
    const { error } = await backend
      .serviceClient()
      .from('kb_workspace_members')
      .update({ role: 'admin' })
      .eq('id', team.memberIds.owner)
    expect(error?.message).toMatch(/last owner/)
  })
})

describe('ownership transfer', () => {
  const transfer = (who: Who, team: Team, to: string) =>
    people[who].client.rpc('kb_transfer_workspace_ownership', { p_workspace_id: team.id, p_new_owner_id: to })

  test('one call makes the chosen member owner and the old owner an admin', async () => {
    const team = await createTeam(backend, people)
    const { error } = await transfer('owner', team, people.member.user.id)
    expect(error).toBeNull()
    expect(await roleOf(backend, team.id, people.member.user.id)).toBe('owner')
    expect(await roleOf(backend, team.id, people.owner.user.id)).toBe('admin')
    const owners = await backend.sql(
      "select 1 from kb_workspace_members where workspace_id = $1 and role = 'owner'",
      [team.id],
    )
    expect(owners).toHaveLength(1)
  })

  const refusals: { name: string; user: Who; to: (t: Team) => string; code: string }[] = [
    { name: 'an admin cannot transfer', user: 'admin', to: () => people.member.user.id, code: '42501' },
    { name: 'a member cannot transfer', user: 'member', to: () => people.member.user.id, code: '42501' },
    {
      name: 'an outsider cannot transfer',
      user: 'outsider',
      to: () => people.outsider.user.id,
      code: '42501',
    },
    {
      name: 'the new owner must be a member',
      user: 'owner',
      to: () => people.outsider.user.id,
      code: 'P0001',
    },
    {
      name: 'the owner cannot transfer to themselves',
      user: 'owner',
      to: () => people.owner.user.id,
      code: 'P0001',
    },
  ]
  test.each(refusals)('$name, and nothing changes', async ({ user, to, code }) => {
    const team = await createTeam(backend, people)
    const { error } = await transfer(user, team, to(team))
    expect(error?.code).toBe(code)
    const roles = await backend.sql<{ role: string; user_id: string }>(
      'select user_id, role from kb_workspace_members where workspace_id = $1 order by role',
      [team.id],
    )
    expect(roles.map((r) => r.role)).toEqual(['admin', 'member', 'owner'])
    expect(await roleOf(backend, team.id, people.owner.user.id)).toBe('owner')
  })

  test('a personal workspace cannot be transferred', async () => {
    const [personal] = await backend.sql<{ id: string }>(
      'select id from kb_workspaces where created_by = $1 and is_personal',
      [people.owner.user.id],
    )
    const { error } = await people.owner.client.rpc('kb_transfer_workspace_ownership', {
      p_workspace_id: personal?.id,
      p_new_owner_id: people.member.user.id,
    })
    expect(error?.code).toBe('P0001')
  })
})

describe('workspace logo storage', () => {
  const logo = () => new Blob(['logo bytes'], { type: 'image/webp' })
  test.each(ADMINS_ONLY)(
    '$user uploads, replaces and removes the logo: $allowed',
    async ({ user, allowed }) => {
      const team = await createTeam(backend, people)
      const path = `workspace-logos/${team.id}/logo.webp`
      const bucket = people[user].client.storage.from('avatars')
      const options = { cacheControl: '3600', upsert: true, contentType: 'image/webp' }
      const first = await bucket.upload(path, logo(), options)
      if (!allowed) {
        expect(first.error).toMatchObject({ statusCode: '403' })
        return
      }
      expect(first.error).toBeNull()
      expect((await bucket.upload(path, logo(), options)).error).toBeNull()
      const removed = await bucket.remove([path])
      expect(removed.data).toHaveLength(1)
    },
  )

  test('a folder name that is not a workspace id is refused, not an error', async () => {
    const { error } = await people.owner.client.storage
      .from('avatars')
      .upload('workspace-logos/not-a-uuid/logo.webp', logo(), { upsert: true })
    expect(error).not.toBeNull()
    expect((error as { statusCode?: string }).statusCode).not.toBe('500')
  })
})

/** Waits (up to a few seconds) until a session waits for a lock held by another one. */
async function waitUntilBlocked(pid: number | undefined): Promise<void> {
  for (let i = 0; i < 100; i += 1) {
    const [row] = await backend.sql<{ wait: string | null }>(
      'select wait_event_type as wait from pg_stat_activity where pid = $1',
      [pid],
    )
    if (row?.wait === 'Lock') return
    await new Promise((resolve) => setTimeout(resolve, 50))
  }
}

describe('two owners leaving at the same time', () => {
  test('the second one is refused once the first has committed', async () => {
    const team = await createTeam(backend, people)
    await backend.sql(`update kb_workspace_members set role = 'owner' where id = $1`, [team.memberIds.admin])
    const connectionString = backend.ctx.config.databaseUrl ?? ''
    const first = new pg.Client({ connectionString })
    const second = new pg.Client({ connectionString })
    await Promise.all([first.connect(), second.connect()])
    try {
      const leave = (c: pg.Client, who: 'owner' | 'admin') =>
        c.query('delete from kb_workspace_members where id = $1', [team.memberIds[who]])
      await first.query('begin')
      await second.query('begin')
      await leave(first, 'owner')
      const secondPid = (await second.query<{ pid: number }>('select pg_backend_pid() as pid')).rows[0]?.pid
      const secondLeave = leave(second, 'admin')
      secondLeave.catch(() => undefined)
      await waitUntilBlocked(secondPid)
      await first.query('commit')
      await expect(secondLeave).rejects.toThrow(/last owner/)
      await second.query('rollback')
    } finally {
      await Promise.all([first.end(), second.end()])
    }
    expect(await roleOf(backend, team.id, people.admin.user.id)).toBe('owner')
  })
})
