import { describe, expect, test } from 'vitest'
import { readGoalText, type GoalPeriod } from './goal-limits'

describe('a goal text is read within its period', () => {
  test.each<{
    period: GoalPeriod
    text: string
    expected: ReturnType<typeof readGoalText>['kind']
    minutes?: number
    error?: string
  }>([
    { period: 'daily', text: '24h', expected: 'valid', minutes: 1440 },
    { period: 'daily', text: '24:00:01', expected: 'invalid', error: 'Duration cannot exceed 24 hours' },
    { period: 'weekly', text: '40h', expected: 'valid', minutes: 2400 },
    { period: 'weekly', text: '168h', expected: 'valid', minutes: 10080 },
    { period: 'weekly', text: '168h 1m', expected: 'invalid', error: 'Duration cannot exceed 168 hours' },
    { period: 'monthly', text: '744h', expected: 'valid', minutes: 44640 },
    { period: 'monthly', text: '745h', expected: 'invalid', error: 'Duration cannot exceed 744 hours' },
    { period: 'monthly', text: '160,5h', expected: 'valid', minutes: 9630 },
    { period: 'daily', text: '7h30', expected: 'valid', minutes: 450 },
    { period: 'daily', text: '0:00:20', expected: 'invalid', error: 'Duration must be greater than 0' },
    {
      period: 'daily',
      text: 'eight',
      expected: 'invalid',
      error: 'Invalid format. Try: 1h30, 1.5h, 90m, or 1:30',
    },
    { period: 'weekly', text: '0h', expected: 'invalid', error: 'Duration must be greater than 0' },
    { period: 'monthly', text: '   ', expected: 'empty' },
  ])('$period "$text" is $expected', ({ period, text, expected, minutes, error }) => {
    const read = readGoalText(text, period)
    expect(read.kind).toBe(expected)
    if (read.kind === 'valid') expect(read.minutes).toBe(minutes)
    if (read.kind === 'invalid') expect(read.error).toBe(error)
  })
})
