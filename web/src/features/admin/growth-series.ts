import type { GrowthPoint } from './admin-types'

const SHORT_DAY = new Intl.DateTimeFormat('en-US', { month: 'short', day: 'numeric', timeZone: 'UTC' })

/** A growth list as chart points: the day as "Jan 5" and the cumulative count under `key`. */
export function growthSeries<K extends string>(points: readonly GrowthPoint[] | undefined, key: K) {
  return (points ?? []).map((point) => ({
    date: SHORT_DAY.format(new Date(`${point.date}T00:00:00Z`)),
    [key]: point.cumulative,
  })) as ({ date: string } & Record<K, number>)[]
}
