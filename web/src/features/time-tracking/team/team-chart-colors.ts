import { CHART_COLORS } from '@/features/time-tracking/time-formats'

/** Members take ten colours: the eight series colours, then two more. */
export const TEAM_CHART_COLORS = [...CHART_COLORS, 'hsl(120, 50%, 45%)', 'hsl(260, 60%, 55%)'] as const

export function getTeamChartColor(index: number): string {
  const n = TEAM_CHART_COLORS.length
  return TEAM_CHART_COLORS[((index % n) + n) % n]!
}
