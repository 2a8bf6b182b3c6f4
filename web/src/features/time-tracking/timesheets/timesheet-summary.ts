import type { PeriodRange } from '@/features/time-tracking/periods'
import { localDayKey, periodBuckets, type ChartGranularity } from '@/features/time-tracking/time-buckets'
import { minutesToHours } from '@/features/time-tracking/time-formats'
import type { PeriodEntry } from './period-entry'

const minutesOf = (entry: { duration_seconds: number | null }) => (entry.duration_seconds ?? 0) / 60

/** Earnings in one currency. */
export interface MoneyTotal {
  currency: string
  amount: number
}

/**
 * The currency of an entry's workspace, or null when the entry's workspace is not among the user's
 * (left, or its flow no longer readable): such entries are counted apart.
 */
export type CurrencyOf = (entry: PeriodEntry) => string | null

export interface PeriodSummary {
  totalMinutes: number
  averageDailyMinutes: number
  uniqueTasksCount: number
  entriesCount: number
  daysWithEntries: number
  /** One total per currency, by currency code; never one sum of amounts in different currencies. */
  earnings: MoneyTotal[]
  billableMinutes: number
  /** Minutes of entries in workspaces the user is no longer in; their earnings are in no total. */
  elsewhereMinutes: number
}

export function earningsByCurrency(entries: readonly PeriodEntry[], currencyOf: CurrencyOf): MoneyTotal[] {
  const sums = new Map<string, number>()
  for (const entry of entries) {
    const rate = entry.hourly_rate_snapshot ?? 0
    const currency = currencyOf(entry)
    if (!currency || rate <= 0) continue
    sums.set(currency, (sums.get(currency) ?? 0) + ((entry.duration_seconds ?? 0) / 3600) * rate)
  }
  return [...sums]
    .map(([currency, amount]) => ({ currency, amount }))
    .sort((a, b) => a.currency.localeCompare(b.currency))
}

export function summarizeEntries(entries: readonly PeriodEntry[], currencyOf: CurrencyOf): PeriodSummary {
  let totalMinutes = 0
  let billableMinutes = 0
  let elsewhereMinutes = 0
  const days = new Set<string>()
  const tasks = new Set<string>()
  for (const entry of entries) {
    const minutes = minutesOf(entry)
    totalMinutes += minutes
    if ((entry.hourly_rate_snapshot ?? 0) > 0) billableMinutes += minutes
    if (!currencyOf(entry)) elsewhereMinutes += minutes
    days.add(localDayKey(entry.start_time))
    tasks.add(entry.task_id)
  }
  return {
    totalMinutes,
    averageDailyMinutes: days.size ? totalMinutes / days.size : 0,
    uniqueTasksCount: tasks.size,
    entriesCount: entries.length,
    daysWithEntries: days.size,
    earnings: earningsByCurrency(entries, currencyOf),
    billableMinutes,
    elsewhereMinutes,
  }
}

export interface TaskTimeGroup {
  taskId: string
  /** Null when the task cannot be read; the view names it. */
  taskTitle: string | null
  totalMinutes: number
  entries: PeriodEntry[]
}

export interface FlowTimeGroup {
  flowId: string
  /** Empty when the flow cannot be read (a workspace or flow the user has left). */
  flowName: string
  totalMinutes: number
  entries: PeriodEntry[]
  tasks: TaskTimeGroup[]
}

/** Groups in order of first appearance, then by minutes, most first; a stable sort keeps ties. */
function groupBy<K>(entries: readonly PeriodEntry[], keyOf: (entry: PeriodEntry) => K) {
  const groups = new Map<K, { entries: PeriodEntry[]; totalMinutes: number }>()
  for (const entry of entries) {
    const key = keyOf(entry)
    let group = groups.get(key)
    if (!group) groups.set(key, (group = { entries: [], totalMinutes: 0 }))
    group.entries.push(entry)
    group.totalMinutes += minutesOf(entry)
  }
  return [...groups].sort((a, b) => b[1].totalMinutes - a[1].totalMinutes)
}

export function groupEntriesByTask(entries: readonly PeriodEntry[]): TaskTimeGroup[] {
  return groupBy(entries, (entry) => entry.task_id).map(([taskId, group]) => ({
    taskId,
    taskTitle: group.entries[0]?.kb_tasks?.title ?? null,
    ...group,
  }))
}

export function groupEntriesByFlow(entries: readonly PeriodEntry[]): FlowTimeGroup[] {
  return groupBy(entries, (entry) => entry.flow_id).map(([flowId, group]) => ({
    flowId,
    flowName: group.entries[0]?.kb_flows?.name ?? '',
    ...group,
    tasks: groupEntriesByTask(group.entries),
  }))
}

/** One bar of the chart: the bucket, its total hours and the hours of each flow. */
export type ChartRow = { date: string; label: string; total: number } & Record<string, number | string>

const twoDecimals = (hours: number) => Math.round(hours * 100) / 100

/**
 * Hours per bucket and flow. Each entry adds its own hours rounded to two decimals, as the
 * per-entry figures read; entries outside the period's days add nothing.
 */
export function buildTimeChartData(
  entries: readonly PeriodEntry[],
  range: PeriodRange,
  granularity: ChartGranularity,
): { chartData: ChartRow[]; flowIds: string[] } {
  const flowIds = [...new Set(entries.map((entry) => entry.flow_id))]
  const { buckets, indexOf } = periodBuckets(range, granularity)
  const rows: ChartRow[] = buckets.map((bucket) => {
    const row: ChartRow = { date: bucket.date, label: bucket.label, total: 0 }
    for (const flowId of flowIds) row[flowId] = 0
    return row
  })
  for (const entry of entries) {
    const row = rows[indexOf(entry.start_time)]
    if (!row) continue
    const hours = minutesToHours(minutesOf(entry))
    row[entry.flow_id] = (row[entry.flow_id] as number) + hours
    row.total += hours
  }
  for (const row of rows) {
    row.total = twoDecimals(row.total)
    for (const flowId of flowIds) row[flowId] = twoDecimals(row[flowId] as number)
  }
  return { chartData: rows, flowIds }
}
