import { describe, expect, it } from 'vitest'
import type { Column, Flow, FlowMember, FlowRole, MyTask } from './flow-types'
import {
  canEditFlow,
  canManageMember,
  canManageMembers,
  grantableRoles,
  memberCandidates,
} from './member-rules'
import { buildMyTasksGroups } from './my-tasks'
import type { PinnedItem } from './pin-types'
import { buildPinnedGroups } from './pinned-groups'
import { applyOrder, mergeIntoList, shareRowsById } from './reorder-cache'

const flow = (id: string): Flow => ({
  id,
  workspace_id: 'w',
  name: `Flow ${id}`,
  description: null,
  icon: null,
  order_index: null,
  free: false,
  created_by: null,
  created_at: '',
})
const column = (id: string, flowId: string, order: number): Column => ({
  id,
  flow_id: flowId,
  name: id,
  order_index: order,
  created_at: '',
})
const task = (id: string, columnId: string) => ({ id, column_id: columnId }) as MyTask

describe('my assigned tasks by flow', () => {
  it('keeps the flows and tasks in their order, sorts columns and drops tasks of unknown columns', () => {
    const groups = buildMyTasksGroups(
      [flow('b'), flow('a'), flow('empty')],
      [column('a2', 'a', 1), column('b1', 'b', 0), column('a1', 'a', 0)],
      [task('t1', 'a2'), task('t2', 'b1'), task('t3', 'gone'), task('t4', 'a1')],
    )
    expect(groups.map((g) => [g.flow.id, g.columns.map((c) => c.id), g.tasks.map((t) => t.id)])).toEqual([
      ['b', ['b1'], ['t2']],
      ['a', ['a1', 'a2'], ['t1', 't4']],
      ['empty', [], []],
    ])
  })
})

describe('pinned groups', () => {
  const pin = (id: string, type: 'task' | 'channel', item: string, flowId: string): PinnedItem => ({
    id,
    user_id: 'u',
    item_type: type,
    item_id: item,
    flow_id: flowId,
    pinned_at: '',
  })
  const flows = [
    { id: 'f1', name: 'One', icon: 'StarIcon' },
    { id: 'f2', name: 'Two', icon: null },
  ]

  it('groups pins under their flow in pin order, tasks and channels apart', () => {
    const groups = buildPinnedGroups(
      [pin('p1', 'channel', 'c1', 'f1'), pin('p2', 'task', 't2', 'f1'), pin('p3', 'task', 't1', 'f1')],
      flows,
      [
        { id: 't1', title: 'First', column_id: 'k' },
        { id: 't2', title: 'Second', column_id: 'k' },
      ],
      [{ id: 'c1', name: 'General', is_private: false }],
    )
    expect(groups).toHaveLength(1)
    expect(groups[0]).toMatchObject({ flowId: 'f1', flowName: 'One', flowIcon: 'StarIcon' })
    expect(groups[0]?.tasks.map((p) => p.task.title)).toEqual(['Second', 'First'])
    expect(groups[0]?.channels.map((p) => p.channel.name)).toEqual(['General'])
  })

  it('leaves out pins of other workspaces’ flows, of deleted items, and groups left empty', () => {
    const groups = buildPinnedGroups(
      [pin('p1', 'task', 'deleted', 'f2'), pin('p2', 'task', 't1', 'elsewhere')],
      flows,
      [{ id: 't1', title: 'Elsewhere', column_id: 'k' }],
      [],
    )
    expect(groups).toEqual([])
  })
})

describe('reorders in the cache', () => {
  const rows = [
    { id: 'a', order_index: 0 },
    { id: 'b', order_index: 1 },
    { id: 'c', order_index: null },
  ]
  it('re-sorts flows and columns with a missing position counted as 0, leaving the cached rows as they were', () => {
    expect(applyOrder(rows, [{ id: 'a', order_index: 2 }]).map((r) => r.id)).toEqual(['c', 'b', 'a'])
    expect(rows[0]?.order_index).toBe(0)
  })
  it('merges a task edit into lists only', () => {
    expect(mergeIntoList([{ id: 'a', title: 'x' }, { id: 'b' }], 'a', { title: 'y' })).toEqual([
      { id: 'a', title: 'y' },
      { id: 'b' },
    ])
    const single = { id: 'a', title: 'x' }
    expect(mergeIntoList(single, 'a', { title: 'y' })).toBe(single)
  })
})

describe('a task list read again', () => {
  const card = (id: string, order: number, title = id) => ({
    id,
    order_index: order,
    title,
    kb_task_assignees: [{ id: `as-${id}`, user_id: 'u' }],
  })

  it('keeps each unchanged row as cached even when the rows before it changed places', () => {
    const cached = [card('a', 0), card('b', 1), card('c', 2)]
    // c moved to the top: a and b are renumbered, c is at another index of the answer.
    const answer = [card('c', 0), card('a', 1), card('b', 2, 'b renamed')]
    const shared = shareRowsById(cached, answer) as typeof cached
    expect(shared).toEqual(answer)
    expect(shared[0]).not.toBe(cached[2])
    expect(shared[0]!.kb_task_assignees).toBe(cached[2]!.kb_task_assignees)
    expect(shared[1]!.kb_task_assignees).toBe(cached[0]!.kb_task_assignees)
    expect(shared[2]!.kb_task_assignees).toBe(cached[1]!.kb_task_assignees)

    const again = [card('c', 0), card('a', 1), card('b', 2, 'b renamed')]
    const resorted = shareRowsById(shared, [again[1], again[0], again[2]]) as typeof cached
    expect(resorted[0]).toBe(shared[1])
    expect(resorted[1]).toBe(shared[0])
  })

  it('answers the cached list itself when nothing changed, and the answer when nothing was cached', () => {
    const cached = [card('a', 0), card('b', 1)]
    expect(shareRowsById(cached, [card('a', 0), card('b', 1)])).toBe(cached)
    const answer = [card('a', 0)]
    expect(shareRowsById(undefined, answer)).toBe(answer)
    expect(shareRowsById(cached, [card('a', 0)])).toEqual([card('a', 0)])
  })
})

describe('who manages a flow’s members', () => {
  const member = (userId: string, role: FlowRole): FlowMember => ({
    id: `m-${userId}`,
    flow_id: 'f',
    user_id: userId,
    role,
    joined_at: '',
    kb_profiles: null,
  })

  it.each<[string, FlowRole | null, boolean]>([
    ['an owner', 'owner', true],
    ['an admin', 'admin', true],
    ['a member', 'member', false],
    ['a viewer', 'viewer', false],
    ['someone outside', null, false],
  ])('%s manages: %s', (_name, role, manages) => {
    const members = [member('o', 'owner'), ...(role ? [member('me', role)] : [])]
    expect(canManageMembers(members, 'me')).toBe(manages)
  })

  // Rows: the user's own, an owner, an admin, a member.
  it.each<[FlowRole, boolean[]]>([
    ['owner', [false, true, true, true]],
    ['admin', [false, false, true, true]],
    ['member', [false, false, false, false]],
    ['viewer', [false, false, false, false]],
  ])('as %s, offers role and removal controls on %j', (role, offered) => {
    const rows = [member('me', role), member('o1', 'owner'), member('a', 'admin'), member('m', 'member')]
    expect(rows.map((m) => canManageMember(m, rows, 'me'))).toEqual(offered)
  })

  it.each<[string, FlowRole | null, readonly FlowRole[], boolean]>([
    ['an owner', 'owner', ['owner', 'admin', 'member', 'viewer'], true],
    ['an admin', 'admin', ['admin', 'member', 'viewer'], true],
    ['a member', 'member', [], true],
    ['a viewer', 'viewer', [], false],
    ['someone outside', null, [], false],
  ])('%s grants %j and edits the flow: %s', (_name, role, roles, edits) => {
    const members = [member('o', 'owner'), ...(role ? [member('me', role)] : [])]
    expect(grantableRoles(members, 'me')).toEqual(roles)
    expect(canEditFlow(members.find((m) => m.user_id === 'me')?.role)).toBe(edits)
  })

  it('offers people not yet in the flow, searched by shown name or username', () => {
    const profile = (id: string, full_name: string | null, username: string | null) => ({
      id,
      full_name,
      username,
      avatar_url: null,
    })
    const people = [
      profile('1', 'Ada Lovelace', 'ada'),
      profile('2', 'Joanna Smith', 'joe'),
      profile('3', 'Bea Klein', 'hannah'),
      profile('4', null, 'annika'),
    ]
    const ids = (search: string) => memberCandidates(people, ['1'], search).map((p) => p.id)
    expect(ids('')).toEqual(['2', '3', '4'])
    expect(ids('ANN')).toEqual(['2', '3', '4'])
    expect(ids('klein')).toEqual(['3'])
    expect(ids('ada')).toEqual([])
  })
})
