import { afterEach, beforeEach, describe, expect, test } from 'vitest'
import { getPeriodRange, type PeriodType } from './periods'
import { localDayKey, periodBounds, periodBuckets, periodDays, type ChartGranularity } from './time-buckets'

// Node reads TZ again whenever it is set, so each case runs in the zone it names.
const originalZone = process.env.TZ
afterEach(() => {
  process.env.TZ = originalZone
})

const ZONES = [
  { zone: 'UTC', name: 'UTC' },
  { zone: 'Australia/Brisbane', name: 'UTC+10' },
  { zone: 'America/Los_Angeles', name: 'UTC-8' },
  { zone: 'Asia/Kolkata', name: 'UTC+5:30' },
  { zone: 'Pacific/Kiritimati', name: 'UTC+14' },
  { zone: 'Europe/Paris', name: 'Paris, with its spring change' },
]

/** A local noon, so the period is the one the user sees in that zone. */
const noon = (day: string) => new Date(`${day}T12:00:00`)

describe('the bounds sent for a period carry the user offset', () => {
  test.each([
    {
      zone: 'Australia/Brisbane',
      day: '2025-01-08',
      type: 'weekly',
      from: '2025-01-06T00:00:00.000+10:00',
      before: '2025-01-13T00:00:00.000+10:00',
    },
    {
      zone: 'America/Los_Angeles',
      day: '2025-01-08',
      type: 'weekly',
      from: '2025-01-06T00:00:00.000-08:00',
      before: '2025-01-13T00:00:00.000-08:00',
    },
    {
      zone: 'Asia/Kolkata',
      day: '2024-02-10',
      type: 'monthly',
      from: '2024-02-01T00:00:00.000+05:30',
      before: '2024-03-01T00:00:00.000+05:30',
    },
    {
      zone: 'Europe/Paris',
      day: '2025-03-15',
      type: 'monthly',
      from: '2025-03-01T00:00:00.000+01:00',
      before: '2025-04-01T00:00:00.000+02:00',
    },
    {
      zone: 'UTC',
      day: '2025-12-31',
      type: 'weekly',
      from: '2025-12-29T00:00:00.000+00:00',
      before: '2026-01-05T00:00:00.000+00:00',
    },
  ] as const)('$type of $day in $zone', ({ zone, day, type, from, before }) => {
    process.env.TZ = zone
    expect(periodBounds(getPeriodRange(noon(day), type))).toEqual({ from, before })
  })
})

describe('the day of an instant is the user calendar day', () => {
  test.each([
    { zone: 'UTC', instant: '2025-01-05T23:30:00Z', day: '2025-01-05' },
    { zone: 'Australia/Brisbane', instant: '2025-01-05T23:30:00Z', day: '2025-01-06' },
    { zone: 'Australia/Brisbane', instant: '2025-01-05T13:59:59.999Z', day: '2025-01-05' },
    { zone: 'Australia/Brisbane', instant: '2025-01-05T14:00:00Z', day: '2025-01-06' },
    { zone: 'America/Los_Angeles', instant: '2025-01-06T07:59:00Z', day: '2025-01-05' },
    { zone: 'America/Los_Angeles', instant: '2025-01-06T08:00:00Z', day: '2025-01-06' },
    { zone: 'Asia/Kolkata', instant: '2025-01-05T18:29:00Z', day: '2025-01-05' },
    { zone: 'Asia/Kolkata', instant: '2025-01-05T18:30:00Z', day: '2025-01-06' },
    { zone: 'Pacific/Kiritimati', instant: '2025-01-05T10:00:00Z', day: '2025-01-06' },
  ])('$instant is $day in $zone', ({ zone, instant, day }) => {
    process.env.TZ = zone
    expect(localDayKey(instant)).toBe(day)
  })
})

describe('buckets of a period', () => {
  beforeEach(() => {
    process.env.TZ = 'UTC'
  })

  test('a week has one bucket per day, Monday first', () => {
    const { buckets } = periodBuckets(getPeriodRange(noon('2025-01-08'), 'weekly'), 'daily')
    expect(buckets.map((b) => `${b.label} ${b.date}`)).toEqual([
      'Mon 2025-01-06',
      'Tue 2025-01-07',
      'Wed 2025-01-08',
      'Thu 2025-01-09',
      'Fri 2025-01-10',
      'Sat 2025-01-11',
      'Sun 2025-01-12',
    ])
  })

  test('a month starting on a Wednesday has its first week begin on the Monday before', () => {
    const range = getPeriodRange(noon('2025-01-20'), 'monthly')
    const { buckets, indexOf } = periodBuckets(range, 'weekly')
    expect(buckets.map((b) => `${b.label} ${b.date}`)).toEqual([
      'Week 1 2024-12-30',
      'Week 2 2025-01-06',
      'Week 3 2025-01-13',
      'Week 4 2025-01-20',
      'Week 5 2025-01-27',
    ])
    expect(indexOf('2024-12-31T10:00:00Z')).toBe(-1)
    expect(indexOf('2025-01-01T00:00:00Z')).toBe(0)
    expect(indexOf('2025-01-05T23:59:59Z')).toBe(0)
    expect(indexOf('2025-01-06T00:00:00Z')).toBe(1)
    expect(indexOf('2025-01-31T23:59:59Z')).toBe(4)
    expect(indexOf('2025-02-01T00:00:00Z')).toBe(-1)
  })

  test('a week across the spring change still has seven days', () => {
    process.env.TZ = 'Europe/Paris'
    const range = getPeriodRange(noon('2025-03-30'), 'weekly')
    const { buckets, indexOf } = periodBuckets(range, 'daily')
    expect(buckets.map((b) => b.date)).toEqual([
      '2025-03-24',
      '2025-03-25',
      '2025-03-26',
      '2025-03-27',
      '2025-03-28',
      '2025-03-29',
      '2025-03-30',
    ])
    expect(indexOf('2025-03-30T21:59:59Z')).toBe(6)
    expect(indexOf('2025-03-30T22:00:00Z')).toBe(-1)
    expect(periodDays(range)).toEqual({ first: '2025-03-24', last: '2025-03-30' })
  })
})

describe('an instant inside the bounds lies in exactly one bucket', () => {
  const cases = ZONES.flatMap(({ zone, name }) =>
    (
      [
        ['weekly', 'daily'],
        ['monthly', 'weekly'],
        ['monthly', 'daily'],
      ] as [PeriodType, ChartGranularity][]
    ).map(([type, granularity]) => ({ zone, name, type, granularity })),
  )

  test.each(cases)('$type by $granularity in $name', ({ zone, type, granularity }) => {
    process.env.TZ = zone
    const range = getPeriodRange(noon('2025-03-27'), type)
    const { from, before } = periodBounds(range)
    const { indexOf } = periodBuckets(range, granularity)
    const first = new Date(from).getTime()
    const end = new Date(before).getTime()
    // Every quarter hour from two days before the period to two days after it, and the edges.
    const instants = [first - 1, first, end - 1, end]
    for (let t = first - 2 * 86_400_000; t < end + 2 * 86_400_000; t += 900_000) instants.push(t)
    const wrong = instants.filter((t) => (t >= first && t < end) !== indexOf(new Date(t)) >= 0)
    expect(wrong.map((t) => new Date(t).toISOString())).toEqual([])
  })
})
