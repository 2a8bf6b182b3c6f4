import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import type { Caller } from '../../src/roles'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { createPeople, createTeam, type People, type Team } from '../../testing/people'
import { createBoard, createBoardPeople, type Board, type BoardPeople } from './board-fixture'

let backend: TestBackend
let people: People
let team: Team
let channelId: string
let flowId: string

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createPeople(backend, 'helpers')
  team = await createTeam(backend, people)
  // Made through the app's own insert: the creator reads the new channel back before it has members.
  const { data, error } = await people.owner.client
    .from('kb_channels')
    .insert({ name: 'board', workspace_id: team.id, is_private: true, created_by: people.owner.user.id })
    .select()
    .single()
  expect(error).toBeNull()
  channelId = (data as { id: string }).id
  const flow = await people.owner.client
    .from('kb_flows')
    .insert({ workspace_id: team.id, name: 'Launch', icon: 'Rocket01Icon', created_by: people.owner.user.id })
    .select()
    .single()
  expect(flow.error).toBeNull()
  flowId = (flow.data as { id: string }).id
  await backend.sql('insert into kb_channel_members (channel_id, user_id) values ($1, $2)', [
    channelId,
    people.owner.user.id,
  ])
})
afterAll(() => backend?.stop())

describe('membership helpers of the row rules', () => {
  it.each([
    { who: 'owner', workspace: true, channel: true, flow: true },
    { who: 'member', workspace: true, channel: false, flow: false },
    { who: 'outsider', workspace: false, channel: false, flow: false },
  ] as const)('tell $who only about their own workspaces, channels and flows', async (expected) => {
    const { client } = people[expected.who]
    const answers = await Promise.all([
      client.rpc('kb_workspace_has_members', { ws: team.id }),
      client.rpc('kb_channel_has_members', { ch: channelId }),
      client.rpc('kb_flow_has_members', { p_flow_id: flowId }),
    ])
    const [workspace, channel, flow] = answers.map(({ data, error }) => error ?? data)
    expect({ who: expected.who, workspace, channel, flow }).toEqual(expected)
  })
})

describe('flow, task, group and chat helpers of the row rules', () => {
  let board: Board
  let boardPeople: BoardPeople
  let ids: { group: string; message: string; channel: string }

  beforeAll(async () => {
    boardPeople = await createBoardPeople(backend, 'helpers-board')
    board = await createBoard(backend, boardPeople)
    const [group] = await backend.sql<{ id: string }>(
      `insert into kb_groups (workspace_id, name, created_by) values ($1, 'Design', $2) returning id`,
      [board.workspaceId, boardPeople.owner.user.id],
    )
    const [channel] = await backend.sql<{ id: string }>(
      `insert into kb_channels (name, flow_id, is_archived, created_by) values ('old', $1, true, $2) returning id`,
      [board.flowId, boardPeople.owner.user.id],
    )
    const [message] = await backend.sql<{ id: string }>(
      `insert into kb_messages (channel_id, user_id, content) values ($1, $2, 'hello') returning id`,
      [channel?.id, boardPeople.owner.user.id],
    )
    ids = { group: group?.id ?? '', message: message?.id ?? '', channel: channel?.id ?? '' }
  })

  // What each helper answers the flow's owner about the flow's own rows; the outsider of the flow
  // (a member of its workspace) and the stranger (of neither) get the answer for a row that is not
  // there, except where the row is theirs to read too: the workspace's groups and kind.
  const CASES = [
    { name: 'kb_task_flow_id', args: () => ({ p_task_id: board.taskId }), yes: () => board.flowId, no: null },
    {
      name: 'kb_task_flow_has_member',
      args: () => ({ p_task_id: board.taskId, p_user_id: boardPeople.member.user.id }),
      yes: () => true,
      no: false,
    },
    {
      name: 'kb_flow_workspace_has_user',
      args: () => ({ p_flow_id: board.flowId, p_user_id: boardPeople.owner.user.id }),
      yes: () => true,
      no: false,
    },
    {
      name: 'kb_group_fits_task',
      args: () => ({ p_task_id: board.taskId, p_group_id: ids.group }),
      yes: () => true,
      no: false,
    },
    {
      name: 'kb_group_workspace_has_user',
      args: () => ({ p_group_id: ids.group, p_user_id: boardPeople.owner.user.id }),
      yes: () => true,
      no: false,
      outsiderReads: true,
    },
    {
      name: 'kb_is_team_workspace',
      args: () => ({ p_workspace_id: board.workspaceId }),
      yes: () => true,
      no: false,
      outsiderReads: true,
    },
    {
      name: 'kb_message_channel_id',
      args: () => ({ p_message_id: ids.message }),
      yes: () => ids.channel,
      no: null,
    },
    { name: 'kb_channel_is_archived', args: () => ({ ch: ids.channel }), yes: () => true, no: false },
  ]

  it.each(CASES)('$name tells only those who read the row', async (helper) => {
    const answers = await Promise.all(
      (['owner', 'outsider', 'stranger'] as const).map(async (who) => {
        const { data, error } = await boardPeople[who].client.rpc(helper.name, helper.args())
        return error ?? data
      }),
    )
    const insider = helper.yes()
    expect(answers).toEqual([insider, helper.outsiderReads ? insider : helper.no, helper.no])
  })
})

describe('the sets the rules of workspaces, flows and tasks test against', () => {
  let board: Board
  let boardPeople: BoardPeople

  beforeAll(async () => {
    boardPeople = await createBoardPeople(backend, 'helpers-sets')
    board = await createBoard(backend, boardPeople)
    // Removed from the workspace, the admin keeps a flow membership row that no longer counts.
    await backend.sql('delete from kb_workspace_members where workspace_id = $1 and user_id = $2', [
      board.workspaceId,
      boardPeople.admin.user.id,
    ])
    await backend.sql(
      `insert into kb_flow_members (flow_id, user_id, role) values ($1, $2, 'admin') on conflict do nothing`,
      [board.flowId, boardPeople.admin.user.id],
    )
  })

  const flows = (yes: boolean) => (yes ? [board.flowId] : [])
  const columns = (yes: boolean) => (yes ? [...board.columnIds].sort() : [])
  it.each([
    { who: 'owner', reads: true, writes: true },
    { who: 'admin', reads: false, writes: false },
    { who: 'member', reads: true, writes: true },
    { who: 'viewer', reads: true, writes: false },
    { who: 'outsider', reads: false, writes: false },
    { who: 'stranger', reads: false, writes: false },
  ] as const)('hold for the $who the board’s flow and columns as their role allows', async (expected) => {
    const id = boardPeople[expected.who].user.id
    const caller: Caller = {
      role: 'authenticated',
      claims: { sub: id, role: 'authenticated' },
      userId: id,
      token: null,
    }
    const sets = await backend.ctx.db.asCaller(caller, async (c) => {
      const { rows } = await c.query<Record<string, string[]>>(
        `select array(select public.kb_my_flow_ids() intersect select $1::uuid) as flows,
                array(select public.kb_my_writable_flow_ids() intersect select $1::uuid) as writable_flows,
                array(select public.kb_my_column_ids() intersect select unnest($2::uuid[]) order by 1) as columns,
                array(select public.kb_my_writable_column_ids() intersect select unnest($2::uuid[]) order by 1)
                  as writable_columns,
                $3::uuid = any (array(select public.kb_my_workspace_ids())) as in_workspace`,
        [board.flowId, board.columnIds, board.workspaceId],
      )
      return rows[0]
    })
    expect(sets).toEqual({
      flows: flows(expected.reads),
      writable_flows: flows(expected.writes),
      columns: columns(expected.reads),
      writable_columns: columns(expected.writes),
      in_workspace: !['admin', 'stranger'].includes(expected.who),
    })
  })
})
