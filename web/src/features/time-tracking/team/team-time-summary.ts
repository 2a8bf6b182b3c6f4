import type { PeriodRange } from '@/features/time-tracking/periods'
import { periodBuckets, type ChartGranularity } from '@/features/time-tracking/time-buckets'

/** A member's sums as the summary procedure returns them. */
export interface SummaryMember {
  user_id: string
  full_name: string | null
  username: string | null
  avatar_url: string | null
  seconds: number
  earnings: number
  entries: number
  /** Position of the member's newest entry among all entries, newest first. */
  first: number
  top_flow_id: string
  top_flow_name: string
  top_flow_seconds: number
  /** Hundredths of an hour per day ("yyyy-MM-dd" in the reader's zone), each entry rounded first. */
  days: Record<string, number>
}

export interface SummaryFlow {
  flow_id: string
  flow_name: string
  seconds: number
  earnings: number
  entries: number
}

/** The answer of `get_workspace_team_time_summary`: members and flows sorted by time, ties by first appearance. */
export interface TeamTimeSummary {
  members: SummaryMember[]
  flows: SummaryFlow[]
}

export interface MemberTimeGroup {
  userId: string
  userName: string
  userAvatar: string | null
  userUsername: string | null
  totalMinutes: number
  totalEarnings: number
  entriesCount: number
  topFlow: { id: string; name: string; minutes: number } | null
}

export interface ProjectTimeGroup {
  flowId: string
  flowName: string
  totalMinutes: number
  totalEarnings: number
  entriesCount: number
}

export interface TeamSummary {
  totalMinutes: number
  totalEarnings: number
  activeMembersCount: number
  averageHoursPerMember: number
  entriesCount: number
}

export const memberName = (member: Pick<SummaryMember, 'full_name' | 'username'>) =>
  member.full_name || member.username || 'Unknown'

export function memberGroups(summary: TeamTimeSummary): MemberTimeGroup[] {
  return summary.members.map((member) => ({
    userId: member.user_id,
    userName: memberName(member),
    userAvatar: member.avatar_url,
    userUsername: member.username,
    totalMinutes: member.seconds / 60,
    totalEarnings: Number(member.earnings),
    entriesCount: member.entries,
    topFlow: { id: member.top_flow_id, name: member.top_flow_name, minutes: member.top_flow_seconds / 60 },
  }))
}

export function projectGroups(summary: TeamTimeSummary): ProjectTimeGroup[] {
  return summary.flows.map((flow) => ({
    flowId: flow.flow_id,
    flowName: flow.flow_name,
    totalMinutes: flow.seconds / 60,
    totalEarnings: Number(flow.earnings),
    entriesCount: flow.entries,
  }))
}

export function teamTotals(summary: TeamTimeSummary): TeamSummary {
  const members = summary.members
  const totalMinutes = members.reduce((sum, member) => sum + member.seconds / 60, 0)
  return {
    totalMinutes,
    totalEarnings: members.reduce((sum, member) => sum + Number(member.earnings), 0),
    activeMembersCount: members.length,
    averageHoursPerMember: members.length ? totalMinutes / 60 / members.length : 0,
    entriesCount: members.reduce((sum, member) => sum + member.entries, 0),
  }
}

/** Whole hours and minutes to hours with two decimals, as the bars show them. */
export const barHours = (minutes: number) => Math.round((minutes / 60) * 100) / 100

export type TeamChartRow = { date: string; label: string; total: number } & Record<string, number | string>

/**
 * The hours-over-time rows: one per day or Monday week of the period, with each member's hours
 * (series in order of first appearance) and the total. Sums are kept in hundredths, so the bars
 * are exactly the per-entry rounded hours.
 */
export function buildTeamChartData(
  summary: TeamTimeSummary,
  range: PeriodRange,
  granularity: ChartGranularity,
): { chartData: TeamChartRow[]; memberIds: string[] } {
  const { buckets, indexOf } = periodBuckets(range, granularity)
  const memberIds = [...summary.members].sort((a, b) => a.first - b.first).map((member) => member.user_id)
  const sums = buckets.map(() => new Map<string, number>())
  for (const member of summary.members) {
    for (const [day, centihours] of Object.entries(member.days)) {
      // A day's noon lies on that day in every zone, whatever its clock change.
      const bucket = sums[indexOf(new Date(`${day}T12:00:00`))]
      if (bucket) bucket.set(member.user_id, (bucket.get(member.user_id) ?? 0) + centihours)
    }
  }
  const chartData = buckets.map((bucket, index) => {
    const row: TeamChartRow = { date: bucket.date, label: bucket.label, total: 0 }
    let total = 0
    for (const userId of memberIds) {
      const centihours = sums[index]?.get(userId) ?? 0
      row[userId] = centihours / 100
      total += centihours
    }
    row.total = total / 100
    return row
  })
  return { chartData, memberIds }
}
