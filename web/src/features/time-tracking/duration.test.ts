import { describe, expect, test } from 'vitest'
import {
  DURATION_REQUIRED,
  INVALID_FORMAT,
  INVALID_TIME_FORMAT,
  NOT_POSITIVE,
  OVER_A_DAY,
  parseDuration,
} from './duration'

describe('parseDuration accepts', () => {
  test.each([
    { input: '1h30', seconds: 5400, formatted: '1h 30m' },
    { input: '1h 30', seconds: 5400, formatted: '1h 30m' },
    { input: '1h30m', seconds: 5400, formatted: '1h 30m' },
    { input: '1.5h', seconds: 5400, formatted: '1h 30m' },
    { input: '90m', seconds: 5400, formatted: '1h 30m' },
    { input: '90', seconds: 5400, formatted: '1h 30m' },
    { input: '1:30', seconds: 5400, formatted: '1h 30m' },
    { input: '  1H30M  ', seconds: 5400, formatted: '1h 30m' },
    { input: '1,5h', seconds: 5400, formatted: '1h 30m' },
    { input: '1 h 30 min', seconds: 5400, formatted: '1h 30m' },
    { input: '1:30:30', seconds: 5430, formatted: '1h 31m' },
    { input: '24:00', seconds: 86400, formatted: '24h' },
    { input: '24h', seconds: 86400, formatted: '24h' },
    { input: '45 min', seconds: 2700, formatted: '45m' },
    { input: '2 hours', seconds: 7200, formatted: '2h' },
    { input: '1.5', seconds: 90, formatted: '2m' },
    { input: '1.5m', seconds: 90, formatted: '2m' },
    { input: '2.5 m', seconds: 150, formatted: '3m' },
    { input: '1:59:40', seconds: 7180, formatted: '2h' },
  ])('$input is $seconds s, shown as $formatted', ({ input, seconds, formatted }) => {
    const result = parseDuration(input)
    expect(result).toMatchObject({ isValid: true, totalSeconds: seconds, formatted })
    expect(result.error).toBeUndefined()
  })

  test('hours and minutes are the whole parts of the rounded minutes', () => {
    expect(parseDuration('1:59:40')).toMatchObject({ hours: 2, minutes: 0 })
    expect(parseDuration('1h30')).toMatchObject({ hours: 1, minutes: 30 })
  })
})

describe('parseDuration refuses', () => {
  test.each([
    { input: '', error: DURATION_REQUIRED },
    { input: '   ', error: DURATION_REQUIRED },
    { input: '1:60', error: INVALID_TIME_FORMAT },
    { input: '1:30:75', error: INVALID_TIME_FORMAT },
    { input: '0', error: NOT_POSITIVE },
    { input: '0h', error: NOT_POSITIVE },
    { input: '0:00', error: NOT_POSITIVE },
    { input: '24:00:01', error: OVER_A_DAY },
    { input: '25h', error: OVER_A_DAY },
    { input: '1500', error: OVER_A_DAY },
    { input: 'abc', error: INVALID_FORMAT },
    { input: 'h', error: INVALID_FORMAT },
    { input: '-2h', error: INVALID_FORMAT },
    { input: '1h30m45s', error: INVALID_FORMAT },
    { input: 'about 5m', error: INVALID_FORMAT },
    { input: '5m of work', error: INVALID_FORMAT },
    { input: '30m 1h', error: INVALID_FORMAT },
  ])('"$input" with "$error"', ({ input, error }) => {
    expect(parseDuration(input)).toEqual({
      isValid: false,
      totalSeconds: 0,
      hours: 0,
      minutes: 0,
      formatted: '',
      error,
    })
  })
})
