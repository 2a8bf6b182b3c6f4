import { splitMinutes } from './duration'

export function formatDurationSeconds(seconds: number): string {
  if (seconds < 60) return `${Math.max(0, Math.round(seconds))}s`
  return splitMinutes(seconds / 60).text
}

export function formatMinutes(minutes: number): string {
  if (minutes < 1) return '0m'
  return splitMinutes(minutes).text
}

/** The translation lookup `trackedTimeText` needs: a key and the numbers to put in. */
export type NumberTexts = (key: string, values: Record<string, number>) => string

/** `formatMinutes` in the reader's language: "1h 30m", "1 h 30 min". */
export function trackedTimeText(minutes: number, t: NumberTexts): string {
  const split = splitMinutes(Math.max(0, minutes))
  if (split.hours > 0 && split.minutes > 0)
    return t('timer.hoursMinutes', { hours: split.hours, minutes: split.minutes })
  return split.hours > 0
    ? t('timer.hours', { hours: split.hours })
    : t('timer.minutes', { minutes: split.minutes })
}

const pad = (n: number) => String(n).padStart(2, '0')

/** Hours, minutes and seconds of an elapsed time; a clock behind the server's never shows less than 0. */
function clockParts(ms: number) {
  const total = Math.floor(Math.max(0, ms) / 1000)
  return { h: Math.floor(total / 3600), m: Math.floor((total % 3600) / 60), s: total % 60 }
}

/** "01:02:03"; hours above 99 take more digits. */
export function formatElapsedClock(ms: number): string {
  const { h, m, s } = clockParts(ms)
  return `${pad(h)}:${pad(m)}:${pad(s)}`
}

/** "1:02:03", or "1:15" under an hour. */
export function formatElapsedCompact(ms: number): string {
  const { h, m, s } = clockParts(ms)
  return h > 0 ? `${h}:${pad(m)}:${pad(s)}` : `${m}:${pad(s)}`
}

export const CURRENCY_LOCALES: Record<string, string> = {
  USD: 'en-US',
  EUR: 'fr-FR',
  GBP: 'en-GB',
  CHF: 'de-CH',
  CAD: 'en-CA',
  AUD: 'en-AU',
  JPY: 'ja-JP',
}

// Making a formatter costs far more than using one, and a table formats a money amount per row.
const moneyFormats = new Map<string, (amount: number) => string>()

function moneyFormat(currency: string): (amount: number) => string {
  const locale = CURRENCY_LOCALES[currency] ?? 'fr-FR'
  try {
    const format = new Intl.NumberFormat(locale, {
      style: 'currency',
      currency,
      minimumFractionDigits: 2,
      maximumFractionDigits: 2,
    })
    return (amount) => format.format(amount)
  } catch {
    // A code the platform cannot format as a currency still shows the amount and the code.
    const plain = new Intl.NumberFormat(locale, { minimumFractionDigits: 2, maximumFractionDigits: 2 })
    return (amount) => `${plain.format(amount)} ${currency}`
  }
}

export function formatMoney(amount: number, currency = 'EUR'): string {
  let format = moneyFormats.get(currency)
  if (!format) {
    format = moneyFormat(currency)
    moneyFormats.set(currency, format)
  }
  return format(amount)
}

export function minutesToHours(minutes: number): number {
  return Math.round((minutes / 60) * 100) / 100
}

export interface BillableEntry {
  duration_seconds: number | null
  hourly_rate_snapshot: number | null
}

export function calculateEarnings(entries: readonly BillableEntry[]): number {
  return entries.reduce(
    (sum, entry) => sum + ((entry.duration_seconds ?? 0) / 3600) * (entry.hourly_rate_snapshot ?? 0),
    0,
  )
}

export const CHART_COLORS = [
  'hsl(220, 70%, 50%)',
  'hsl(160, 60%, 45%)',
  'hsl(30, 80%, 55%)',
  'hsl(280, 65%, 60%)',
  'hsl(340, 75%, 55%)',
  'hsl(45, 90%, 50%)',
  'hsl(190, 70%, 45%)',
  'hsl(0, 70%, 55%)',
] as const

export function getChartColor(index: number): string {
  return CHART_COLORS[((index % CHART_COLORS.length) + CHART_COLORS.length) % CHART_COLORS.length]!
}
