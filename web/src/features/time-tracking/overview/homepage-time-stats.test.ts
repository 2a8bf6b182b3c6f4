import { afterEach, describe, expect, test } from 'vitest'
import type { PeriodEntry } from '@/features/time-tracking/timesheets/period-entry'
import { homepageTimeStats } from './homepage-time-stats'

const originalZone = process.env.TZ
afterEach(() => {
  process.env.TZ = originalZone
})

const entry = (start: string, minutes: number, task = 'a'): PeriodEntry => ({
  id: `${task}-${start}`,
  user_id: 'u',
  task_id: task,
  flow_id: 'f',
  start_time: start,
  end_time: start,
  duration_seconds: minutes * 60,
  description: null,
  hourly_rate_snapshot: null,
  created_at: start,
  updated_at: start,
  kb_tasks: { id: task, title: `Task ${task}` },
  kb_flows: { id: 'f', name: 'Flow', workspace_id: 'w' },
})

describe("the overview counts each entry on its start's day where the user is", () => {
  test.each([
    {
      name: 'Wednesday the 1st: Monday and Tuesday count in the week, not the month',
      zone: 'UTC',
      now: '2025-10-01T15:00:00Z',
      entries: [
        entry('2025-09-29T10:00:00Z', 60),
        entry('2025-09-30T10:00:00Z', 30),
        entry('2025-10-01T09:00:00Z', 15),
      ],
      today: 15,
      week: 105,
      month: 15,
    },
    {
      name: 'UTC+10: an entry at 23:30 UTC is on the next local day',
      zone: 'Australia/Brisbane',
      now: '2025-10-15T02:00:00Z',
      entries: [entry('2025-10-14T23:30:00Z', 45), entry('2025-10-14T13:00:00Z', 20)],
      today: 45,
      week: 65,
      month: 65,
    },
    {
      name: 'UTC-8: an entry at 03:00 UTC on the 1st is still last month',
      zone: 'America/Los_Angeles',
      now: '2025-11-01T18:00:00Z',
      entries: [entry('2025-11-01T03:00:00Z', 40), entry('2025-11-01T17:00:00Z', 10)],
      today: 10,
      week: 50,
      month: 10,
    },
  ])('$name', ({ zone, now, entries, today, week, month }) => {
    process.env.TZ = zone
    const stats = homepageTimeStats(entries, new Date(now))
    expect([stats.today.totalMinutes, stats.week.totalMinutes, stats.month.totalMinutes]).toEqual([
      today,
      week,
      month,
    ])
  })

  test("today's top tasks are the three longest, ties in the order met", () => {
    process.env.TZ = 'UTC'
    const day = '2025-10-01T'
    const stats = homepageTimeStats(
      [
        entry(`${day}12:00:00Z`, 10, 'a'),
        entry(`${day}11:00:00Z`, 30, 'b'),
        entry(`${day}10:00:00Z`, 10, 'c'),
        entry(`${day}09:00:00Z`, 5, 'd'),
      ],
      new Date(`${day}15:00:00Z`),
    )
    expect(stats.today.topTasks.map((task) => [task.taskId, task.totalMinutes])).toEqual([
      ['b', 30],
      ['a', 10],
      ['c', 10],
    ])
  })
})
