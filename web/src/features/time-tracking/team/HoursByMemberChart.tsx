import { UserGroupIcon } from '@hugeicons/core-free-icons'
import { useTexts } from '@/lib/use-texts'
import { ChartCard } from './ChartCard'
import { HoursBarChart } from './HoursBarChart'
import { barHours, type MemberTimeGroup } from './team-time-summary'
import { getTeamChartColor } from './team-chart-colors'

interface HoursByMemberChartProps {
  members: MemberTimeGroup[]
  isLoading: boolean
}

export function HoursByMemberChart({ members, isLoading }: HoursByMemberChartProps) {
  const { t } = useTexts()
  const rows = members.map((member, index) => ({
    id: member.userId,
    name: member.userName,
    hours: barHours(member.totalMinutes),
    color: getTeamChartColor(index),
  }))
  return (
    <ChartCard
      title={t('teamTimesheets.hoursByMember')}
      icon={UserGroupIcon}
      isLoading={isLoading}
      isEmpty={rows.length === 0}
      testId="hours-by-member"
    >
      <HoursBarChart rows={rows} categoryWidth={100} />
    </ChartCard>
  )
}
