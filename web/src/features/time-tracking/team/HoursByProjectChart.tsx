import { Folder01Icon } from '@hugeicons/core-free-icons'
import { useTexts } from '@/lib/use-texts'
import { getChartColor } from '@/features/time-tracking/time-formats'
import { ChartCard } from './ChartCard'
import { HoursBarChart } from './HoursBarChart'
import { barHours, type ProjectTimeGroup } from './team-time-summary'

interface HoursByProjectChartProps {
  projects: ProjectTimeGroup[]
  isLoading: boolean
}

export function HoursByProjectChart({ projects, isLoading }: HoursByProjectChartProps) {
  const { t } = useTexts()
  const rows = projects.map((project, index) => ({
    id: project.flowId,
    name: project.flowName,
    hours: barHours(project.totalMinutes),
    color: getChartColor(index),
  }))
  return (
    <ChartCard
      title={t('teamTimesheets.hoursByProject')}
      icon={Folder01Icon}
      isLoading={isLoading}
      isEmpty={rows.length === 0}
      testId="hours-by-project"
    >
      <HoursBarChart rows={rows} categoryWidth={120} />
    </ChartCard>
  )
}
