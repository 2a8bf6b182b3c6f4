// Other people's workspaces, members and channels around one user whose own share stays the same:
// what the row rules must pass over grows with the scale, the user's answer does not.
import type { SignedInUser, TestBackend } from '../testing/index'

// At scale 1; each scale multiplies them.
const USERS = 200
const TEAMS = 40
const MEMBERS_PER_TEAM = 9
const CHANNELS_PER_TEAM = 5
const OWN_TEAMS = 5

const memberEmail = (index: string) => `'member-' || ${index} || '@bench.test'`

async function count(backend: TestBackend, sql: string): Promise<number> {
  const [row] = await backend.sql<{ n: number }>(`select (${sql})::int as n`)
  return row?.n ?? 0
}

/** The users the benchmark reads as, each with a personal workspace of its own. */
export async function createWorkspaceReaders(backend: TestBackend, count: number): Promise<SignedInUser[]> {
  return Promise.all(
    Array.from({ length: count }, (_, i) =>
      backend.createUser({
        email: `reader-${i}@bench.test`,
        password: 'reader-password-1',
        data: { full_name: `Reader ${i}` },
      }),
    ),
  )
}

/**
 * Adds people, team workspaces (ten members, five channels each) and memberships up to `scale`;
 * the readers belong to the first five teams.
 */
export async function growWorkspaceData(
  backend: TestBackend,
  readers: SignedInUser[],
  scale: number,
): Promise<void> {
  const users = USERS * scale
  const teams = TEAMS * scale
  const haveUsers = await count(backend, `select count(*) from auth.users where email like 'member-%'`)
  const haveTeams = await count(backend, `select count(*) from public.kb_workspaces where slug like 'team-%'`)
  await backend.sql(
    `insert into auth.users (email, email_confirmed_at, raw_user_meta_data)
     select ${memberEmail('i')}, now(), jsonb_build_object('full_name', 'Member ' || i)
     from generate_series($1::int + 1, $2::int) i`,
    [haveUsers, users],
  )
  // Teams, their people and channels are spread over everyone by fixed strides.
  await backend.sql(
    `insert into public.kb_workspaces (name, slug, created_by)
     select 'Team ' || i, 'team-' || i, u.id
     from generate_series($1::int + 1, $2::int) i
     join auth.users u on lower(u.email) = ${memberEmail('(i % $3::int + 1)')}`,
    [haveTeams, teams, users],
  )
  await backend.sql(
    `insert into public.kb_workspace_members (workspace_id, user_id, role)
     select w.id, u.id, 'member'
     from generate_series($1::int + 1, $2::int) i
     join public.kb_workspaces w on w.slug = 'team-' || i
     cross join generate_series(1, $4::int) k
     join auth.users u on lower(u.email) = ${memberEmail('((i * 13 + k * 31) % $3::int + 1)')}
     on conflict do nothing`,
    [haveTeams, teams, users, MEMBERS_PER_TEAM],
  )
  if (haveTeams === 0) {
    await backend.sql(
      `insert into public.kb_workspace_members (workspace_id, user_id, role)
       select w.id, r, 'member' from public.kb_workspaces w, unnest($1::uuid[]) r where w.slug = any ($2::text[])`,
      [readers.map((r) => r.user.id), Array.from({ length: OWN_TEAMS }, (_, i) => `team-${i + 1}`)],
    )
  }
  await backend.sql(
    `insert into public.kb_channels (name, workspace_id, created_by, is_private)
     select 'channel ' || k, w.id, w.created_by, k = $3::int
     from generate_series($1::int + 1, $2::int) i
     join public.kb_workspaces w on w.slug = 'team-' || i
     cross join generate_series(1, $3::int) k`,
    [haveTeams, teams, CHANNELS_PER_TEAM],
  )
  await backend.sql(
    `insert into public.kb_channel_members (channel_id, user_id)
     select c.id, m.user_id
     from generate_series($1::int + 1, $2::int) i
     join public.kb_workspaces w on w.slug = 'team-' || i
     join public.kb_channels c on c.workspace_id = w.id
     join public.kb_workspace_members m on m.workspace_id = w.id`,
    [haveTeams, teams],
  )
  await backend.sql('analyze')
}
