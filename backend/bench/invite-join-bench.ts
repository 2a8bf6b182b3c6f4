// Joining through invite links. 100 people press "Join Workspace" at once on a link with 10 uses:
// prints how many memberships came of it (10 is right) and the procedure's latency as each caller
// saw it (p50, p95, waiting for one of the 10 connections included) and its statement alone (the
// wait for the link's lock included), then the statement made by one person at a time. Then the
// members page's three reads as the owner of a workspace with 1,000 members, 50 pending requests
// and 100 pending invitations (database time, p50 and p95).
// Run: npm run -w backend bench:invite-join (prints figures, asserts nothing). BENCH_ROUNDS=<n>
// repeats the crowd n times (default 5).
import { performance } from 'node:perf_hooks'
import type { Caller } from '../src/roles'
import { startTestBackend, type TestBackend } from '../testing/index'
import { percentile } from './load-figures'

const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 5)
const CROWD = 100
const USES = 10
const PAGE_MEMBERS = 1000
const PAGE_REQUESTS = 50
const PAGE_INVITES = 100

const callerOf = (userId: string): Caller => ({
  role: 'authenticated',
  claims: { sub: userId, role: 'authenticated' },
  userId,
  token: null,
})

async function people(backend: TestBackend, prefix: string, count: number): Promise<string[]> {
  const rows = await backend.sql<{ id: string }>(
    `insert into auth.users (email, email_confirmed_at, raw_user_meta_data)
     select $1 || '-' || i || '@bench.test', now(), jsonb_build_object('full_name', 'Person ' || i)
     from generate_series(1, $2::int) i returning id`,
    [prefix, count],
  )
  return rows.map((r) => r.id)
}

async function teamWithLink(backend: TestBackend, ownerId: string, maxUses: number | null) {
  const [ws] = await backend.sql<{ id: string }>(
    `insert into kb_workspaces (name, slug, created_by)
     values ('Bench team', 'bench-' || substr(md5(random()::text), 1, 12), $1) returning id`,
    [ownerId],
  )
  const [link] = await backend.sql<{ id: string; invite_code: string }>(
    `insert into kb_workspace_invites (workspace_id, invite_code, role, max_uses, requires_approval, created_by)
     values ($1, generate_invite_code(), 'member', $2, false, $3) returning id, invite_code`,
    [ws!.id, maxUses, ownerId],
  )
  return { workspaceId: ws!.id, link: link! }
}

/** The call as the caller saw it, and the statement alone on its connection (lock wait included). */
async function timedJoin(backend: TestBackend, userId: string, code: string): Promise<[number, number]> {
  const started = performance.now()
  const statement = await backend.ctx.db.asCaller(callerOf(userId), async (c) => {
    const begun = performance.now()
    await c.query('select * from public.validate_and_use_invite($1)', [code])
    return performance.now() - begun
  })
  return [performance.now() - started, statement]
}

const figures = (times: number[]) => {
  const sorted = [...times].sort((a, b) => a - b)
  return `p50 ${percentile(sorted, 50).toFixed(1)} ms, p95 ${percentile(sorted, 95).toFixed(1)} ms`
}

async function crowd(backend: TestBackend, ownerId: string) {
  const times: number[] = []
  const statements: number[] = []
  const memberships: number[] = []
  for (let round = 0; round < ROUNDS; round++) {
    const joiners = await people(backend, `crowd${round}`, CROWD)
    const { workspaceId, link } = await teamWithLink(backend, ownerId, USES)
    const timed = await Promise.all(joiners.map((id) => timedJoin(backend, id, link.invite_code)))
    times.push(...timed.map(([call]) => call))
    statements.push(...timed.map(([, statement]) => statement))
    const [joined] = await backend.sql<{ n: number }>(
      `select count(*)::int as n from kb_workspace_members where workspace_id = $1 and user_id <> $2`,
      [workspaceId, ownerId],
    )
    memberships.push(joined!.n)
  }
  console.log(`${CROWD} at once on a link with ${USES} uses, ${ROUNDS} rounds`)
  console.log(`  memberships per round: ${memberships.join(', ')}`)
  console.log(`  validate_and_use_invite as each caller saw it: ${figures(times)}`)
  console.log(`  the procedure's statement alone: ${figures(statements)}`)

  const alone = await people(backend, 'alone', 60)
  const { link } = await teamWithLink(backend, ownerId, null)
  const single: number[] = []
  for (const id of alone) single.push((await timedJoin(backend, id, link.invite_code))[1])
  console.log(`  one person at a time (${alone.length} calls): ${figures(single)}`)
}

async function membersPage(backend: TestBackend, ownerId: string) {
  const { workspaceId, link } = await teamWithLink(backend, ownerId, null)
  const members = await people(backend, 'member', PAGE_MEMBERS)
  await backend.sql(
    `insert into kb_workspace_members (workspace_id, user_id, role) select $1, unnest($2::uuid[]), 'member'`,
    [workspaceId, members],
  )
  const askers = await people(backend, 'asker', PAGE_REQUESTS)
  await backend.sql(`update kb_workspace_invites set requires_approval = true where id = $1`, [link.id])
  await backend.sql(
    `insert into kb_workspace_join_requests (workspace_id, user_id, invite_id, role)
     select $1, unnest($2::uuid[]), $3, 'member'`,
    [workspaceId, askers, link.id],
  )
  await backend.sql(
    `insert into kb_workspace_email_invites (workspace_id, email, role, invite_token, invited_by, expires_at)
     select $1::uuid, 'invitee' || i || '@bench.test', 'member', encode(sha256(('t' || i || $1::text)::bytea), 'hex'), $2,
       now() + interval '7 days'
     from generate_series(1, $3::int) i`,
    [workspaceId, ownerId, PAGE_INVITES],
  )
  await backend.sql('analyze')
  const reads = {
    members: `select m.*, (select to_jsonb(p) from (select id, full_name, avatar_url, username from kb_profiles p where p.id = m.user_id) p) as kb_profiles
                from kb_workspace_members m where m.workspace_id = $1`,
    requests: `select r.*, (select to_jsonb(p) from (select id, full_name, username, avatar_url from kb_profiles p where p.id = r.user_id) p) as kb_profiles
                 from kb_workspace_join_requests r where r.workspace_id = $1 and r.status = 'pending' order by r.requested_at desc`,
    invites: `select i.*, (select to_jsonb(p) from (select full_name, username, avatar_url from kb_profiles p where p.id = i.invited_by) p) as inviter
                from kb_workspace_email_invites i where i.workspace_id = $1 and i.status = 'pending' order by i.created_at desc`,
  }
  console.log(`members page: ${PAGE_MEMBERS} members, ${PAGE_REQUESTS} requests, ${PAGE_INVITES} invitations`)
  for (const [name, text] of Object.entries(reads)) {
    const times: number[] = []
    let rows = 0
    for (let i = 0; i < 40; i++) {
      const started = performance.now()
      const result = await backend.ctx.db.asCaller(callerOf(ownerId), (c) => c.query(text, [workspaceId]))
      times.push(performance.now() - started)
      rows = result.rowCount ?? 0
    }
    console.log(`  ${name} (${rows} rows, one read): ${figures(times)}`)
  }
}

const backend = await startTestBackend()
try {
  const [owner] = await people(backend, 'owner', 1)
  await crowd(backend, owner!)
  await membersPage(backend, owner!)
} finally {
  await backend.stop()
}
