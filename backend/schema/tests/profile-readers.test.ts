import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startTestBackend, type SignedInUser, type TestBackend } from '../../testing/index'
import { createPeople, createTeam } from '../../testing/people'

// People around one team in every standing a profile can be read through: its members, someone of
// another team, a person in no workspace, the invited (with and without a confirmed address), one
// who asks to join and one who was removed.
const NAMES = [
  'owner',
  'admin',
  'member',
  'outsider',
  'loner',
  'invitee',
  'unconfirmed',
  'requester',
  'removed',
] as const
type Name = (typeof NAMES)[number]

let backend: TestBackend
let people: Record<Name, SignedInUser>

beforeAll(async () => {
  backend = await startTestBackend()
  const four = await createPeople(backend, 'profile-readers')
  const make = (name: string) =>
    backend.createUser({ email: `profile-readers-${name}@example.test`, password: `${name}-password-1` })
  people = {
    ...four,
    loner: await make('loner'),
    invitee: await make('invitee'),
    unconfirmed: await make('unconfirmed'),
    requester: await make('requester'),
    removed: await make('removed'),
  }
  const team = await createTeam(backend, four)
  await backend.sql(
    `insert into kb_workspaces (name, slug, created_by) values ('Elsewhere', 'profile-readers-elsewhere', $1)`,
    [people.outsider.user.id],
  )
  await backend.sql(`update auth.users set email_confirmed_at = null where id = $1`, [
    people.unconfirmed.user.id,
  ])
  await backend.sql(
    `insert into kb_workspace_email_invites (workspace_id, email, status, invite_token, invited_by, expires_at)
     select $1, e.email, 'pending', repeat(e.n::text, 64), e.by, now() + interval '7 days'
     from (values ($2, 1, $3::uuid), ($4, 2, $5::uuid)) e (email, n, by)`,
    [
      team.id,
      'profile-readers-invitee@example.test',
      people.admin.user.id,
      'profile-readers-unconfirmed@example.test',
      people.owner.user.id,
    ],
  )
  const [link] = await backend.sql<{ id: string }>(
    `insert into kb_workspace_invites (workspace_id, invite_code, created_by) values ($1, $2, $3) returning id`,
    [team.id, 'c'.repeat(32), people.owner.user.id],
  )
  await backend.sql(
    `insert into kb_workspace_join_requests (workspace_id, user_id, invite_id) values ($1, $2, $3)`,
    [team.id, people.requester.user.id, link!.id],
  )
  await backend.sql(
    `insert into kb_workspace_members (workspace_id, user_id, role) values ($1, $2, 'member')`,
    [team.id, people.removed.user.id],
  )
  await backend.sql('delete from kb_workspace_members where workspace_id = $1 and user_id = $2', [
    team.id,
    people.removed.user.id,
  ])
})
afterAll(() => backend?.stop())

describe('the profiles a person reads', () => {
  const cases: { reader: Name; reads: Name[] }[] = [
    { reader: 'owner', reads: ['owner', 'admin', 'member', 'requester'] },
    { reader: 'admin', reads: ['owner', 'admin', 'member', 'requester'] },
    { reader: 'member', reads: ['owner', 'admin', 'member'] },
    { reader: 'outsider', reads: ['outsider'] },
    { reader: 'loner', reads: ['loner'] },
    { reader: 'invitee', reads: ['admin', 'invitee'] },
    { reader: 'unconfirmed', reads: ['unconfirmed'] },
    { reader: 'requester', reads: ['requester'] },
    { reader: 'removed', reads: ['removed'] },
  ]
  it.each(cases)('the $reader reads $reads', async ({ reader, reads }) => {
    const ids = NAMES.map((name) => people[name].user.id)
    const { data, error } = await people[reader].client.from('kb_profiles').select('id').in('id', ids)
    expect(error).toBeNull()
    const names = (data as { id: string }[]).map(({ id }) =>
      NAMES.find((name) => people[name].user.id === id),
    )
    expect(names.sort()).toEqual([...reads].sort())
  })

  it('and updates only their own', async () => {
    const { data } = await people.member.client
      .from('kb_profiles')
      .update({ full_name: 'Renamed' })
      .in('id', [people.member.user.id, people.owner.user.id])
      .select('id')
    expect(data).toEqual([{ id: people.member.user.id }])
  })
})
