import type { SignedInUser, TestBackend } from './index'

export interface Team {
  id: string
  slug: string
  /** The membership row id of each person by name. */
  memberIds: Record<string, string>
}

export interface People {
  owner: SignedInUser
  admin: SignedInUser
  member: SignedInUser
  outsider: SignedInUser
}

let counter = 0

/** Four people: an owner, an admin, a member and an outsider (the owner's team is built per test). */
export async function createPeople(backend: TestBackend, prefix: string): Promise<People> {
  const make = (name: string) =>
    backend.createUser({
      email: `${prefix}-${name}@example.test`,
      password: `${name}-password-1`,
      data: { full_name: `${name[0]?.toUpperCase()}${name.slice(1)} ${prefix}` },
    })
  const [owner, admin, member, outsider] = await Promise.all([
    make('owner'),
    make('admin'),
    make('member'),
    make('outsider'),
  ])
  return { owner, admin, member, outsider }
}

/** A team workspace created by the owner through the app's own insert, with the admin and member added. */
export async function createTeam(backend: TestBackend, people: People): Promise<Team> {
  counter += 1
  const slug = `team-${process.pid}-${counter}`
  const { data, error } = await people.owner.client
    .from('kb_workspaces')
    .insert({ name: `Team ${counter}`, slug, is_personal: false, created_by: people.owner.user.id })
    .select()
    .single()
  if (error) throw new Error(`team workspace not created: ${error.message}`)
  const id = (data as { id: string }).id
  await backend.sql(
    `insert into kb_workspace_members (workspace_id, user_id, role) values ($1, $2, 'admin'), ($1, $3, 'member')`,
    [id, people.admin.user.id, people.member.user.id],
  )
  const rows = await backend.sql<{ id: string; user_id: string }>(
    'select id, user_id from kb_workspace_members where workspace_id = $1',
    [id],
  )
  const nameOf = new Map(Object.entries(people).map(([name, p]) => [p.user.id, name]))
  const memberIds = Object.fromEntries(rows.map((r) => [nameOf.get(r.user_id) ?? r.user_id, r.id]))
  return { id, slug, memberIds }
}

export async function roleOf(
  backend: TestBackend,
  workspaceId: string,
  userId: string,
): Promise<string | null> {
  const [row] = await backend.sql<{ role: string }>(
    'select role from kb_workspace_members where workspace_id = $1 and user_id = $2',
    [workspaceId, userId],
  )
  return row?.role ?? null
}
