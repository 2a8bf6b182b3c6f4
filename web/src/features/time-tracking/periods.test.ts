import { describe, expect, test } from 'vitest'
import { formatPeriodLabel, getNextPeriod, getPeriodRange, getPreviousPeriod } from './periods'

const day = (y: number, m: number, d: number) => new Date(y, m - 1, d, 13, 30)

describe('periods', () => {
  test.each([
    { name: 'a Wednesday', date: day(2025, 1, 8), start: day(2025, 1, 6), end: day(2025, 1, 12) },
    { name: 'a Sunday', date: day(2025, 1, 12), start: day(2025, 1, 6), end: day(2025, 1, 12) },
    { name: 'a Monday', date: day(2025, 1, 6), start: day(2025, 1, 6), end: day(2025, 1, 12) },
  ])('the week of $name runs Monday to Sunday', ({ date, start, end }) => {
    const range = getPeriodRange(date, 'weekly')
    expect(range.start).toEqual(new Date(start.setHours(0, 0, 0, 0)))
    expect(range.end).toEqual(new Date(end.setHours(23, 59, 59, 999)))
    expect(formatPeriodLabel(range, 'weekly')).toBe('Jan 6 - Jan 12, 2025')
  })

  test('a month runs from its first to its last day', () => {
    const range = getPeriodRange(day(2024, 2, 10), 'monthly')
    expect(range.start).toEqual(new Date(2024, 1, 1, 0, 0, 0, 0))
    expect(range.end).toEqual(new Date(2024, 1, 29, 23, 59, 59, 999))
    expect(formatPeriodLabel(range, 'monthly')).toBe('February 2024')
  })

  test.each([
    {
      name: 'previous month from 31 March',
      date: day(2025, 3, 31),
      step: getPreviousPeriod,
      type: 'monthly',
      to: day(2025, 2, 28),
    },
    {
      name: 'next month from 31 January',
      date: day(2024, 1, 31),
      step: getNextPeriod,
      type: 'monthly',
      to: day(2024, 2, 29),
    },
    {
      name: 'previous week',
      date: day(2025, 1, 8),
      step: getPreviousPeriod,
      type: 'weekly',
      to: day(2025, 1, 1),
    },
    { name: 'next week', date: day(2025, 1, 8), step: getNextPeriod, type: 'weekly', to: day(2025, 1, 15) },
  ] as const)('$name', ({ date, step, type, to }) => {
    expect(step(date, type)).toEqual(to)
  })
})
