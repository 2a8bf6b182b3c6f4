import { expect, test } from 'vitest'
import { hourTicks } from './hour-ticks'

test.each([
  { max: 8, ticks: [0, 2, 4, 6, 8] },
  { max: 7.5, ticks: [0, 2, 4, 6, 8] },
  { max: 10, ticks: [0, 2.5, 5, 7.5, 10] },
  { max: 37.2, ticks: [0, 10, 20, 30, 40] },
  { max: 1240, ticks: [0, 500, 1000, 1500] },
  { max: 0.33, ticks: [0, 0.1, 0.2, 0.3, 0.4] },
  { max: 0.01, ticks: [0, 0.0025, 0.005, 0.0075, 0.01] },
  { max: 0, ticks: [0, 0.25] },
])('an axis up to $max h has the ticks $ticks', ({ max, ticks }) => {
  expect(hourTicks(max)).toEqual(ticks)
})
