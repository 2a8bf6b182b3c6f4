import { describe, expect, it } from 'vitest'
import { i18n } from '@/lib/i18n'
import { relativeTime } from './relative-time'

const now = new Date('2026-03-10T12:00:00Z')
const ago = (ms: number) => new Date(now.getTime() - ms).toISOString()
const MIN = 60_000

describe('relativeTime', () => {
  it.each([
    [ago(59_000), 'Just now'],
    [ago(MIN), '1m ago'],
    [ago(59 * MIN), '59m ago'],
    [ago(60 * MIN), '1h ago'],
    [ago(23 * 60 * MIN + 59 * MIN), '23h ago'],
    [ago(24 * 60 * MIN), 'Yesterday'],
    [ago(47 * 60 * MIN), 'Yesterday'],
    [ago(2 * 24 * 60 * MIN), '2d ago'],
    [ago(6 * 24 * 60 * MIN), '6d ago'],
  ])('%s is %s', (at, text) => {
    expect(relativeTime(at, now, i18n.t, 'en-GB')).toBe(text)
  })

  it('gives the date itself after a week', () => {
    expect(relativeTime('2026-03-01T12:00:00Z', now, i18n.t, 'en-GB')).toBe('01/03/2026')
  })
})
