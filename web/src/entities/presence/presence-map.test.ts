import { describe, expect, test } from 'vitest'
import {
  buildPresenceMap,
  expireStale,
  patchPresence,
  withTask,
  type PresenceEntry,
  type PresenceMap,
  type PresenceRow,
} from './presence-map'

const NOW = Date.parse('2025-01-06T12:00:00Z')
const PLAN = { id: 't1', title: 'Write the plan' }

const row = (secondsAgo: number, isOnline = true): PresenceEntry => ({
  user_id: 'u1',
  workspace_id: 'w1',
  is_online: isOnline,
  current_task_id: 't1',
  last_seen_at: new Date(NOW - secondsAgo * 1000).toISOString(),
  kb_tasks: PLAN,
})

/** A row as its change event carries it, written `secondsAgo` before NOW. */
const written = (userId: string, taskId: string | null, secondsAgo = 0, isOnline = true): PresenceRow => ({
  user_id: userId,
  workspace_id: 'w1',
  is_online: isOnline,
  current_task_id: taskId,
  last_seen_at: new Date(NOW - secondsAgo * 1000).toISOString(),
})

describe('buildPresenceMap', () => {
  test.each([
    { name: 'written 44 s ago', entry: row(44), online: true },
    { name: 'written 45 s ago', entry: row(45), online: false },
    { name: 'marked offline a moment ago', entry: row(1, false), online: false },
  ])('a row $name reads online: $online', ({ entry, online }) => {
    expect(buildPresenceMap([entry], NOW).get('u1')).toMatchObject({
      is_online: online,
      kb_tasks: entry.kb_tasks,
    })
  })
})

describe('patchPresence', () => {
  const held = () =>
    buildPresenceMap([row(20), { ...row(5), user_id: 'u2', kb_tasks: null, current_task_id: null }], NOW)

  test.each([
    {
      name: 'a heartbeat on the same task keeps the task',
      change: { type: 'UPDATE', row: written('u1', 't1') },
      u1: { is_online: true, kb_tasks: PLAN },
    },
    {
      name: 'another task leaves it to be read',
      change: { type: 'UPDATE', row: written('u1', 't2') },
      u1: { current_task_id: 't2', kb_tasks: null },
    },
    {
      name: 'stopping the timer drops the task',
      change: { type: 'UPDATE', row: written('u1', null) },
      u1: { current_task_id: null, kb_tasks: null },
    },
    {
      name: 'going offline reads offline',
      change: { type: 'UPDATE', row: written('u1', null, 0, false) },
      u1: { is_online: false },
    },
    {
      name: 'a row written long ago reads offline',
      change: { type: 'UPDATE', row: written('u1', 't1', 50) },
      u1: { is_online: false, kb_tasks: PLAN },
    },
    {
      name: 'a removed row takes its person away',
      change: { type: 'DELETE', userId: 'u1' },
      u1: undefined,
    },
  ] as const)('$name, leaving the others as they were', ({ change, u1 }) => {
    const before = held()
    const after = patchPresence(before, change, NOW)!
    if (u1) expect(after.get('u1')).toMatchObject(u1)
    else expect(after.has('u1')).toBe(false)
    expect(after.get('u2')).toBe(before.get('u2'))
    expect(before.get('u1')).toMatchObject({ current_task_id: 't1', kb_tasks: PLAN })
  })

  test('a person who just came online joins the map', () => {
    const after = patchPresence(held(), { type: 'INSERT', row: written('u3', null) }, NOW)!
    expect([...after.keys()]).toEqual(['u1', 'u2', 'u3'])
    expect(after.get('u3')).toMatchObject({ is_online: true, kb_tasks: null })
  })

  test('patches nothing before the first read, and nothing for a row it does not hold', () => {
    expect(patchPresence(undefined, { type: 'UPDATE', row: written('u1', 't1') }, NOW)).toBeUndefined()
    const map = held()
    expect(patchPresence(map, { type: 'DELETE', userId: 'u9' }, NOW)).toBe(map)
  })
})

describe('withTask', () => {
  const naming = (taskId: string): PresenceMap =>
    patchPresence(buildPresenceMap([row(1)], NOW), { type: 'UPDATE', row: written('u1', taskId) }, NOW)!

  test('sets the title read for the task the row names', () => {
    const task = { id: 't2', title: 'Review' }
    expect(withTask(naming('t2'), 'u1', task)?.get('u1')?.kb_tasks).toEqual(task)
  })

  test('drops a title that arrives after the person moved on to another task', () => {
    const map = naming('t3')
    expect(withTask(map, 'u1', { id: 't2', title: 'Review' })).toBe(map)
  })
})

describe('expireStale', () => {
  test('reads a person offline once their last write is 45 s old, keeping the map when nobody is', () => {
    const map = buildPresenceMap([row(40)], NOW)
    expect(expireStale(map, NOW + 4_000)).toBe(map)
    expect(expireStale(map, NOW + 5_000).get('u1')).toMatchObject({ is_online: false, kb_tasks: PLAN })
  })
})
