/** A typed duration as the manual-entry and goal forms read it. */
export interface ParsedDuration {
  isValid: boolean
  totalSeconds: number
  hours: number
  minutes: number
  formatted: string
  error?: string
}

export const DURATION_REQUIRED = 'Duration is required'
export const INVALID_TIME_FORMAT = 'Invalid time format'
export const INVALID_FORMAT = 'Invalid format. Try: 1h30, 1.5h, 90m, or 1:30'
export const NOT_POSITIVE = 'Duration must be greater than 0'
export const DAY_MINUTES = 24 * 60

/** The message for a duration above a limit; the limits are whole hours. */
export const overLimit = (maxMinutes: number) => `Duration cannot exceed ${maxMinutes / 60} hours`
export const OVER_A_DAY = overLimit(DAY_MINUTES)

const CLOCK = /^(\d+):(\d{1,2})(?::(\d{1,2}))?$/
// The whole text is one duration: hours (decimal, with a point or the French comma), then minutes
// with their unit or as bare digits after the hours. Anything else around it refuses the text.
const NUMBER = String.raw`(\d+(?:[.,]\d+)?)`
const UNITS = new RegExp(
  String.raw`^(?:${NUMBER}\s*h(?:ours?|rs?)?)?\s*(?:${NUMBER}\s*m(?:in(?:ute)?s?)?|(\d+))?$`,
)
const PLAIN = /^\d+(?:[.,]\d+)?$/

const readNumber = (text: string) => Number(text.replace(',', '.'))

function invalid(error: string): ParsedDuration {
  return { isValid: false, totalSeconds: 0, hours: 0, minutes: 0, formatted: '', error }
}

/** Minutes as "1h 30m", "2h" or "45m", rounded to whole minutes before they are split. */
export function splitMinutes(minutes: number): { hours: number; minutes: number; text: string } {
  const whole = Math.round(minutes)
  const h = Math.floor(whole / 60)
  const m = whole % 60
  const text = h > 0 && m > 0 ? `${h}h ${m}m` : h > 0 ? `${h}h` : `${m}m`
  return { hours: h, minutes: m, text }
}

function readMinutes(text: string): number | string {
  const clock = CLOCK.exec(text)
  if (clock) {
    const [, h = '0', m = '0', s = '0'] = clock
    if (Number(m) >= 60 || Number(s) >= 60) return INVALID_TIME_FORMAT
    return Number(h) * 60 + Number(m) + Number(s) / 60
  }
  const units = UNITS.exec(text)
  if (units && (units[1] !== undefined || units[2] !== undefined)) {
    const [, hours, minutes, trailing] = units
    return (hours ? readNumber(hours) * 60 : 0) + (minutes ? readNumber(minutes) : 0) + Number(trailing ?? 0)
  }
  if (PLAIN.test(text)) return readNumber(text)
  return INVALID_FORMAT
}

/** A typed duration of at most `maxMinutes` (a day unless the caller allows more, as weekly goals do). */
export function parseDuration(input: string, maxMinutes = DAY_MINUTES): ParsedDuration {
  const text = input.trim().toLowerCase()
  if (text === '') return invalid(DURATION_REQUIRED)
  const minutes = readMinutes(text)
  if (typeof minutes === 'string') return invalid(minutes)
  if (minutes <= 0) return invalid(NOT_POSITIVE)
  if (minutes > maxMinutes) return invalid(overLimit(maxMinutes))
  const split = splitMinutes(minutes)
  return {
    isValid: true,
    totalSeconds: Math.round(minutes * 60),
    hours: split.hours,
    minutes: split.minutes,
    formatted: split.text,
  }
}
