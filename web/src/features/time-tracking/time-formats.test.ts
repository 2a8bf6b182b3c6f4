import { describe, expect, test } from 'vitest'
import {
  calculateEarnings,
  formatDurationSeconds,
  formatElapsedClock,
  formatElapsedCompact,
  formatMinutes,
  formatMoney,
  getChartColor,
  minutesToHours,
} from './time-formats'

describe('durations', () => {
  test.each([
    { seconds: 0, text: '0s' },
    { seconds: 45, text: '45s' },
    { seconds: 3600, text: '1h' },
    { seconds: 5400, text: '1h 30m' },
    { seconds: 3599, text: '1h' },
    { seconds: 7170, text: '2h' },
    { seconds: 89, text: '1m' },
  ])('formatDurationSeconds($seconds) is $text', ({ seconds, text }) => {
    expect(formatDurationSeconds(seconds)).toBe(text)
  })

  test.each([
    { minutes: 0, text: '0m' },
    { minutes: 0.4, text: '0m' },
    { minutes: 59, text: '59m' },
    { minutes: 59.6, text: '1h' },
    { minutes: 120, text: '2h' },
    { minutes: 90, text: '1h 30m' },
    { minutes: 119.5, text: '2h' },
    { minutes: 1500, text: '25h' },
  ])('formatMinutes($minutes) is $text', ({ minutes, text }) => {
    expect(formatMinutes(minutes)).toBe(text)
  })
})

describe('elapsed clocks', () => {
  test.each([
    { ms: 3_723_000, clock: '01:02:03', compact: '1:02:03' },
    { ms: 75_000, clock: '00:01:15', compact: '1:15' },
    { ms: 999, clock: '00:00:00', compact: '0:00' },
    { ms: 360_000_000, clock: '100:00:00', compact: '100:00:00' },
    { ms: -5_000, clock: '00:00:00', compact: '0:00' },
  ])('$ms ms reads $clock and $compact', ({ ms, clock, compact }) => {
    expect(formatElapsedClock(ms)).toBe(clock)
    expect(formatElapsedCompact(ms)).toBe(compact)
  })
})

describe('money', () => {
  // Number formatting puts narrow or plain no-break spaces between groups: compare without them.
  const plain = (text: string) => text.replace(/[\u00a0\u202f]/g, ' ')

  test.each([
    { amount: 1234.5, currency: 'EUR', text: '1 234,50 €' },
    { amount: 1234.5, currency: 'USD', text: '$1,234.50' },
    { amount: 1234.5, currency: 'GBP', text: '£1,234.50' },
    { amount: 1234, currency: 'JPY', text: '￥1,234.00' },
    { amount: 10, currency: 'SEK', text: '10,00 SEK' },
  ])('$amount $currency reads $text', ({ amount, currency, text }) => {
    expect(plain(formatMoney(amount, currency))).toBe(text)
  })

  test('EUR is the default, and a code that is no currency still shows the amount', () => {
    expect(plain(formatMoney(5))).toBe('5,00 €')
    expect(plain(formatMoney(5, 'EURO'))).toBe('5,00 EURO')
  })

  test('earnings count only entries with a rate', () => {
    expect(
      calculateEarnings([
        { duration_seconds: 5400, hourly_rate_snapshot: 40 },
        { duration_seconds: 3600, hourly_rate_snapshot: null },
        { duration_seconds: null, hourly_rate_snapshot: 50 },
      ]),
    ).toBe(60)
  })

  test('hours for charts keep two decimals', () => {
    expect(minutesToHours(100)).toBe(1.67)
    expect(minutesToHours(90)).toBe(1.5)
  })

  test('chart colours repeat after eight series', () => {
    expect(getChartColor(0)).toBe('hsl(220, 70%, 50%)')
    expect(getChartColor(9)).toBe(getChartColor(1))
  })
})
