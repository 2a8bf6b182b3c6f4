import { afterAll, describe, expect, test } from 'vitest'
import { getPeriodRange } from '@/features/time-tracking/periods'
import type { PeriodEntry } from './period-entry'
import {
  buildTimeChartData,
  earningsByCurrency,
  groupEntriesByFlow,
  summarizeEntries,
  type CurrencyOf,
} from './timesheet-summary'

// The fixtures are local times in a zone far from UTC, read as the tables are built.
const originalZone = process.env.TZ
process.env.TZ = 'Australia/Brisbane'
afterAll(() => {
  process.env.TZ = originalZone
})

const WORKSPACES: Record<string, string> = { eu: 'EUR', us: 'USD', us2: 'USD' }
const currencyOf: CurrencyOf = (entry) =>
  entry.kb_flows ? (WORKSPACES[entry.kb_flows.workspace_id] ?? null) : null

let next = 0
/** An entry of `minutes` starting at a local date-time, in a flow of a workspace ("left" is none). */
function entry(start: string, minutes: number, flow = 'f1', workspace = 'eu', rate: number | null = null) {
  next += 1
  return {
    id: `e${next}`,
    user_id: 'u',
    task_id: `task-of-${flow}`,
    flow_id: flow,
    start_time: new Date(start).toISOString(),
    end_time: new Date(new Date(start).getTime() + minutes * 60_000).toISOString(),
    duration_seconds: Math.round(minutes * 60),
    description: null,
    hourly_rate_snapshot: rate,
    created_at: '',
    updated_at: '',
    kb_tasks: { id: `task-of-${flow}`, title: `Task ${flow}` },
    kb_flows: workspace === 'left' ? null : { id: flow, name: `Flow ${flow}`, workspace_id: workspace },
  } satisfies PeriodEntry
}

describe('earnings are summed per currency', () => {
  test.each([
    { name: 'no entries', entries: [], totals: [] },
    {
      name: 'one workspace',
      entries: [entry('2025-01-07T09:00', 90, 'f1', 'eu', 40), entry('2025-01-07T11:00', 30, 'f1', 'eu', 40)],
      totals: [{ currency: 'EUR', amount: 80 }],
    },
    {
      name: 'two currencies stay apart',
      entries: [
        entry('2025-01-07T09:00', 60, 'f1', 'eu', 50),
        entry('2025-01-08T09:00', 120, 'f2', 'us', 30),
      ],
      totals: [
        { currency: 'EUR', amount: 50 },
        { currency: 'USD', amount: 60 },
      ],
    },
    {
      name: 'two workspaces of one currency add up',
      entries: [
        entry('2025-01-07T09:00', 60, 'f2', 'us', 30),
        entry('2025-01-08T09:00', 30, 'f3', 'us2', 20),
      ],
      totals: [{ currency: 'USD', amount: 40 }],
    },
    {
      name: 'a workspace left counts in none, unrated entries add nothing',
      entries: [
        entry('2025-01-07T09:00', 60, 'f4', 'left', 100),
        entry('2025-01-08T09:00', 60, 'f1', 'eu', null),
      ],
      totals: [],
    },
  ])('$name', ({ entries, totals }) => {
    expect(earningsByCurrency(entries, currencyOf)).toEqual(totals)
  })
})

describe('the summary of a period', () => {
  test('counts days in the user zone and time of workspaces left apart', () => {
    // 23:30 and 00:30 local are two days in Brisbane, though one UTC day.
    const entries = [
      entry('2025-01-07T23:30', 20, 'f1', 'eu', 12),
      entry('2025-01-08T00:30', 40, 'f1', 'eu'),
      entry('2025-01-08T10:00', 60, 'f4', 'left', 50),
    ]
    expect(summarizeEntries(entries, currencyOf)).toEqual({
      totalMinutes: 120,
      averageDailyMinutes: 60,
      uniqueTasksCount: 2,
      entriesCount: 3,
      daysWithEntries: 2,
      earnings: [{ currency: 'EUR', amount: 4 }],
      billableMinutes: 80,
      elsewhereMinutes: 60,
    })
  })

  test('flows are ordered by time, ties keeping their first appearance', () => {
    const groups = groupEntriesByFlow([
      entry('2025-01-08T09:00', 30, 'a'),
      entry('2025-01-08T10:00', 60, 'b'),
      entry('2025-01-08T11:00', 30, 'c'),
      entry('2025-01-08T12:00', 30, 'a'),
    ])
    expect(groups.map((g) => `${g.flowName} ${g.totalMinutes}`)).toEqual([
      'Flow a 60',
      'Flow b 60',
      'Flow c 30',
    ])
  })
})

describe('the chart of a period', () => {
  test.each([
    {
      name: 'entries of 90 and 30 minutes on Tuesday',
      entries: [entry('2025-01-07T09:00', 90), entry('2025-01-07T14:00', 30)],
      totals: [0, 2, 0, 0, 0, 0, 0],
    },
    {
      name: 'two entries of 20 minutes, rounded each',
      entries: [entry('2025-01-08T09:00', 20), entry('2025-01-08T10:00', 20)],
      totals: [0, 0, 0.66, 0, 0, 0, 0],
    },
    {
      name: 'entries just before and after local midnight',
      entries: [entry('2025-01-06T00:00', 60), entry('2025-01-12T23:59', 60), entry('2025-01-13T00:00', 60)],
      totals: [1, 0, 0, 0, 0, 0, 1],
    },
  ])('$name', ({ entries, totals }) => {
    const week = getPeriodRange(new Date('2025-01-08T12:00'), 'weekly')
    const { chartData } = buildTimeChartData(entries, week, 'daily')
    expect(chartData.map((row) => row.total)).toEqual(totals)
    expect(chartData.map((row) => row.label)).toEqual(['Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat', 'Sun'])
  })

  test('a month starting on a Wednesday holds only its own days in its first week, stacked by flow', () => {
    const month = getPeriodRange(new Date('2025-01-15T12:00'), 'monthly')
    const { chartData, flowIds } = buildTimeChartData(
      [
        entry('2025-01-01T09:00', 60, 'b'),
        entry('2024-12-31T09:00', 60, 'a'),
        entry('2025-01-02T09:00', 30, 'a'),
      ],
      month,
      'weekly',
    )
    expect(flowIds).toEqual(['b', 'a'])
    expect(chartData[0]).toEqual({ date: '2024-12-30', label: 'Week 1', total: 1.5, a: 0.5, b: 1 })
    expect(chartData.map((row) => row.total)).toEqual([1.5, 0, 0, 0, 0])
  })
})
