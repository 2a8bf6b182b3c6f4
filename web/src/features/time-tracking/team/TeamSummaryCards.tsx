import { Clock01Icon, Money03Icon, UserGroupIcon, AnalyticsUpIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon, type IconSvgElement } from '@hugeicons/react'
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card'
import { Skeleton } from '@/components/ui/skeleton'
import { useTexts } from '@/lib/use-texts'
import { formatMinutes, formatMoney } from '@/features/time-tracking/time-formats'
import type { TeamSummary } from './team-time-summary'

interface TeamSummaryCardsProps {
  summary: TeamSummary | undefined
  currency: string
  isLoading: boolean
}

const NO_DATA: TeamSummary = {
  totalMinutes: 0,
  totalEarnings: 0,
  activeMembersCount: 0,
  averageHoursPerMember: 0,
  entriesCount: 0,
}

export function TeamSummaryCards({ summary, currency, isLoading }: TeamSummaryCardsProps) {
  const { t } = useTexts()
  const s = summary ?? NO_DATA
  const cards: { key: string; title: string; icon: IconSvgElement; value: string; description: string }[] = [
    {
      key: 'hours',
      title: t('teamTimesheets.totalTeamHours'),
      icon: Clock01Icon,
      value: formatMinutes(s.totalMinutes),
      description: t('teamTimesheets.entriesCount', { count: s.entriesCount }),
    },
    {
      key: 'members',
      title: t('teamTimesheets.activeMembers'),
      icon: UserGroupIcon,
      value: String(s.activeMembersCount),
      description: t('teamTimesheets.membersWhoLoggedTime'),
    },
    {
      key: 'average',
      title: t('teamTimesheets.avgHoursPerMember'),
      icon: AnalyticsUpIcon,
      value: `${s.averageHoursPerMember.toFixed(1)}h`,
      description: t('teamTimesheets.acrossActiveMembers'),
    },
    {
      key: 'earnings',
      title: t('teamTimesheets.totalEarnings'),
      icon: Money03Icon,
      value: formatMoney(s.totalEarnings, currency),
      description: t('teamTimesheets.teamBillableAmount'),
    },
  ]
  return (
    <div className="grid gap-4 sm:grid-cols-2 lg:grid-cols-4">
      {cards.map((card) => (
        <Card key={card.key} data-testid={`team-card-${card.key}`}>
          <CardHeader className="flex flex-row items-center justify-between gap-2">
            <CardTitle className="text-sm font-medium text-muted-foreground">{card.title}</CardTitle>
            <HugeiconsIcon icon={card.icon} className="size-4 text-muted-foreground" />
          </CardHeader>
          <CardContent>
            {isLoading ? (
              <div className="flex flex-col gap-2">
                <Skeleton className="h-8 w-24" />
                <Skeleton className="h-4 w-32" />
              </div>
            ) : (
              <>
                <div className="text-2xl font-bold tabular-nums" data-testid="team-card-value">
                  <bdi>{card.value}</bdi>
                </div>
                <p className="text-xs text-muted-foreground">{card.description}</p>
              </>
            )}
          </CardContent>
        </Card>
      ))}
    </div>
  )
}
