import { expect, test } from 'vitest'
import { manualEntryTimes } from './manual-entry'

test.each([
  { name: 'an hour and a half', seconds: 5400, end: new Date(2025, 0, 6, 10, 30) },
  { name: 'sixteen hours, into the next day', seconds: 16 * 3600, end: new Date(2025, 0, 7, 1, 0) },
])('a manual entry of $name starts at 09:00 local time on its day', ({ seconds, end }) => {
  const times = manualEntryTimes(new Date(2025, 0, 6, 17, 45), seconds)
  expect(times.start).toEqual(new Date(2025, 0, 6, 9, 0, 0, 0))
  expect(times.end).toEqual(end)
})
