import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import type { Caller } from '../../src/roles'
import { startTestBackend, type SignedInUser, type TestBackend } from '../../testing/index'
import { createPeople, createTeam, type People, type Team } from '../../testing/people'

// Channels of every kind and standing, in the team's workspace, in a flow of some of its people and
// in another team's workspace, so that each person reads some of them and not others.
let backend: TestBackend
let people: People
let team: Team
let channels: { name: string; id: string }[]

const callerOf = (who: SignedInUser): Caller => ({
  role: 'authenticated',
  claims: { sub: who.user.id, role: 'authenticated' },
  userId: who.user.id,
  token: null,
})

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createPeople(backend, 'chat-plans')
  team = await createTeam(backend, people)
  const { owner, admin, member, outsider } = Object.fromEntries(
    Object.entries(people).map(([name, p]) => [name, p.user.id]),
  ) as Record<keyof People, string>
  const [elsewhere] = await backend.sql<{ id: string }>(
    `insert into kb_workspaces (name, slug, created_by) values ('Elsewhere', 'elsewhere', $1) returning id`,
    [outsider],
  )
  const [flow] = await backend.sql<{ id: string }>(
    `insert into kb_flows (workspace_id, name, created_by) values ($1, 'Plans flow', $2) returning id`,
    [team.id, owner],
  )
  await backend.sql(`insert into kb_flow_members (flow_id, user_id, role) values ($1, $2, 'viewer')`, [
    flow!.id,
    member,
  ])
  const made = async (name: string, columns: Record<string, unknown>, members?: string[]) => {
    const keys = Object.keys(columns)
    const [row] = await backend.sql<{ id: string }>(
      `insert into kb_channels (name, ${keys.join(', ')}) values ($1, ${keys.map((_, i) => `$${i + 2}`).join(', ')}) returning id`,
      [name, ...Object.values(columns)],
    )
    // Members as listed: the creator's own membership, added when the channel is made, is replaced.
    if (members) {
      await backend.sql('delete from kb_channel_members where channel_id = $1', [row!.id])
      await backend.sql(
        'insert into kb_channel_members (channel_id, user_id) select $1, unnest($2::uuid[])',
        [row!.id, members],
      )
    }
    return { name, id: row!.id }
  }
  channels = [
    await made('open', { workspace_id: team.id, created_by: owner }),
    await made('private with the member', { workspace_id: team.id, is_private: true, created_by: owner }, [
      owner,
      member,
    ]),
    await made('private of the admin', { workspace_id: team.id, is_private: true, created_by: admin }),
    await made('private, all left', { workspace_id: team.id, is_private: true, created_by: admin }, []),
    await made('flow', { flow_id: flow!.id, created_by: owner }),
    await made('private flow', { flow_id: flow!.id, is_private: true, created_by: owner }),
    await made('flow, the admin a member but not of the flow', { flow_id: flow!.id, created_by: owner }, [
      owner,
      admin,
    ]),
    await made(
      'dm',
      { channel_type: 'dm', is_private: true, dm_pair: [owner, member].sort().join(':'), created_by: owner },
      [owner, member],
    ),
    await made('group, all left', { channel_type: 'group_dm', is_private: true, created_by: member }, []),
    await made('other team', { workspace_id: elsewhere!.id, created_by: outsider }),
    await made('other team, the member invited', { workspace_id: elsewhere!.id, created_by: outsider }, [
      outsider,
      member,
    ]),
  ]
  await backend.sql(
    `insert into kb_messages (channel_id, user_id, content)
     select $1, $2, 'Message ' || n from generate_series(1, 100) n`,
    [channels[0]!.id, owner],
  )
  await backend.sql('analyze')
})
afterAll(() => backend?.stop())

describe('the channels a person reads, worked out once per statement', () => {
  it.each(['owner', 'admin', 'member', 'outsider'] as const)(
    'are for the %s exactly those the one-channel rule lets them read',
    async (name) => {
      const ids = channels.map((c) => c.id)
      const { one, set } = await backend.ctx.db.asCaller(callerOf(people[name]), async (c) => ({
        one: (
          await c.query<{ id: string }>(
            'select id from unnest($1::uuid[]) id where public.kb_can_read_channel(id)',
            [ids],
          )
        ).rows.map((r) => r.id),
        set: (await c.query<{ id: string }>('select public.kb_my_readable_channel_ids() as id')).rows.map(
          (r) => r.id,
        ),
      }))
      const names = (list: string[]) => channels.filter((c) => list.includes(c.id)).map((c) => c.name)
      expect(names(set)).toEqual(names(one))
      expect(set).toHaveLength(new Set(set).size)
      expect(one.length).toBeGreaterThan(0)
      expect(one.length).toBeLessThan(channels.length)
    },
  )

  it('a short channel’s first page is read through its index, without a check per message', async () => {
    const plan = await backend.ctx.db.asCaller(callerOf(people.member), async (c) => {
      const { rows } = await c.query<{ 'QUERY PLAN': string }>(
        `explain (analyze, timing off, costs off)
         select * from kb_messages where channel_id = $1 and parent_message_id is null and deleted_at is null
         order by created_at desc, id desc limit 30`,
        [channels[0]!.id],
      )
      return rows.map((r) => r['QUERY PLAN']).join('\n')
    })
    expect(plan).toMatch(/Index Scan using kb_messages_channel_page_idx on kb_messages .*rows=30 loops=1/)
    expect(plan).not.toMatch(/kb_can_read_channel/)
  })
})
