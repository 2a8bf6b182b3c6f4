import {
  DAY_MINUTES,
  NOT_POSITIVE,
  parseDuration,
  type ParsedDuration,
} from '@/features/time-tracking/duration'

export type GoalPeriod = 'daily' | 'weekly' | 'monthly'

/** A goal never exceeds its period: a day, a week, the longest month. The database holds the same. */
export const GOAL_LIMIT_MINUTES: Record<GoalPeriod, number> = {
  daily: DAY_MINUTES,
  weekly: 7 * DAY_MINUTES,
  monthly: 31 * DAY_MINUTES,
}

export const GOAL_COLUMNS = {
  daily: 'daily_goal_minutes',
  weekly: 'weekly_goal_minutes',
  monthly: 'monthly_goal_minutes',
} as const satisfies Record<GoalPeriod, string>

/**
 * What a goal text means: empty removes the goal, a valid duration sets it in whole minutes, and
 * anything else is refused, so a mistyped text never removes the stored goal.
 */
export type GoalText =
  | { kind: 'empty' }
  | { kind: 'valid'; minutes: number; parsed: ParsedDuration }
  | { kind: 'invalid'; error: string }

export function readGoalText(text: string, period: GoalPeriod): GoalText {
  if (text.trim() === '') return { kind: 'empty' }
  const parsed = parseDuration(text, GOAL_LIMIT_MINUTES[period])
  if (!parsed.isValid) return { kind: 'invalid', error: parsed.error ?? '' }
  const minutes = Math.round(parsed.totalSeconds / 60)
  // Goals are whole minutes: a few seconds would be stored as no goal.
  if (minutes < 1) return { kind: 'invalid', error: NOT_POSITIVE }
  return { kind: 'valid', minutes, parsed }
}
