import { describe, expect, test } from 'vitest'
import { buildPresenceMap, type PresenceEntry } from './presence-map'

const NOW = Date.parse('2025-01-06T12:00:00Z')

const row = (secondsAgo: number, isOnline = true): PresenceEntry => ({
  user_id: 'u1',
  workspace_id: 'w1',
  is_online: isOnline,
  current_task_id: 't1',
  last_seen_at: new Date(NOW - secondsAgo * 1000).toISOString(),
  kb_tasks: { id: 't1', title: 'Write the plan' },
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
