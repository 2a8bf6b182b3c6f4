import {
  Clock01Icon,
  Folder01Icon,
  Message01Icon,
  Shield01Icon,
  Task01Icon,
  UserMultipleIcon,
  Activity01Icon,
  BubbleChatIcon,
} from '@hugeicons/core-free-icons'
import type { ReactNode } from 'react'
import { useTranslation } from 'react-i18next'
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from '@/components/ui/card'
import { Spinner } from '@/components/ui/spinner'
import { errorMessage } from '@/lib/error-message'
import { formatLoggedSeconds } from './admin-format'
import { useGrowthStats, usePlatformStats } from './admin-queries'
import { GrowthChart } from './GrowthChart'
import { growthSeries } from './growth-series'
import { StatCard } from './StatCard'

const grouped = (n: number) => n.toLocaleString()

function Section({ title, className, children }: { title: string; className: string; children: ReactNode }) {
  return (
    <section className="space-y-3">
      <h2 className="text-lg font-semibold">{title}</h2>
      <div className={`grid gap-4 ${className}`}>{children}</div>
    </section>
  )
}

export function AdminAnalyticsPage() {
  const { t } = useTranslation()
  const stats = usePlatformStats()
  const growth = useGrowthStats(30)
  if (stats.isPending && stats.fetchStatus !== 'idle')
    return (
      <div className="flex h-[400px] items-center justify-center">
        <Spinner size="lg" />
      </div>
    )
  if (stats.isError)
    return (
      <p className="text-destructive">
        {t('admin.analytics.loadFailed', { message: errorMessage(stats.error) })}
      </p>
    )
  const s = stats.data
  if (!s) return null
  const users = growthSeries(growth.data?.user_growth, 'users')
  const workspaces = growthSeries(growth.data?.workspace_growth, 'workspaces')
  return (
    <div className="space-y-8">
      <Section title={t('admin.analytics.overview')} className="md:grid-cols-2 lg:grid-cols-4">
        <StatCard
          title={t('admin.analytics.totalUsers')}
          value={grouped(s.total_users)}
          description={t('admin.analytics.superAdmins', { count: s.super_admin_count })}
          icon={UserMultipleIcon}
        />
        <StatCard
          title={t('admin.analytics.totalWorkspaces')}
          value={grouped(s.total_workspaces)}
          description={t('admin.analytics.workspaceKinds', {
            personal: s.personal_workspaces,
            team: s.team_workspaces,
          })}
          icon={Folder01Icon}
        />
        <StatCard
          title={t('admin.analytics.totalTasks')}
          value={grouped(s.total_tasks)}
          description={t('admin.analytics.acrossFlows', { count: s.total_flows })}
          icon={Task01Icon}
        />
        <StatCard
          title={t('admin.analytics.timeLogged')}
          value={formatLoggedSeconds(s.total_time_logged_seconds)}
          description={t('admin.analytics.entries', { entries: grouped(s.total_time_entries) })}
          icon={Clock01Icon}
        />
      </Section>
      <Section title={t('admin.analytics.growth')} className="md:grid-cols-2">
        <Card>
          <CardHeader>
            <CardTitle>{t('admin.analytics.userGrowth')}</CardTitle>
            <CardDescription>{t('admin.analytics.userGrowthDesc')}</CardDescription>
          </CardHeader>
          <CardContent>
            <GrowthChart
              data={users}
              dataKey="users"
              color="hsl(220, 70%, 50%)"
              gradientId="colorUsers"
              loading={growth.isPending && growth.fetchStatus !== 'idle'}
            />
          </CardContent>
        </Card>
        <Card>
          <CardHeader>
            <CardTitle>{t('admin.analytics.workspaceGrowth')}</CardTitle>
            <CardDescription>{t('admin.analytics.workspaceGrowthDesc')}</CardDescription>
          </CardHeader>
          <CardContent>
            <GrowthChart
              data={workspaces}
              dataKey="workspaces"
              color="hsl(142, 71%, 45%)"
              gradientId="colorWorkspaces"
              loading={growth.isPending && growth.fetchStatus !== 'idle'}
            />
          </CardContent>
        </Card>
      </Section>
      <Section title={t('admin.analytics.activity')} className="md:grid-cols-2 lg:grid-cols-3">
        <StatCard
          title={t('admin.analytics.active24h')}
          value={grouped(s.users_last_24h)}
          description={t('admin.analytics.active24hDesc')}
          icon={Activity01Icon}
        />
        <StatCard
          title={t('admin.analytics.active7d')}
          value={grouped(s.users_last_7d)}
          description={t('admin.analytics.active7dDesc')}
          icon={Activity01Icon}
        />
        <StatCard
          title={t('admin.analytics.active30d')}
          value={grouped(s.users_last_30d)}
          description={t('admin.analytics.active30dDesc')}
          icon={Activity01Icon}
        />
      </Section>
      <Section title={t('admin.analytics.communication')} className="md:grid-cols-2 lg:grid-cols-3">
        <StatCard
          title={t('admin.analytics.totalChannels')}
          value={grouped(s.total_channels)}
          icon={BubbleChatIcon}
        />
        <StatCard
          title={t('admin.analytics.totalMessages')}
          value={grouped(s.total_messages)}
          icon={Message01Icon}
        />
        <StatCard
          title={t('admin.analytics.superAdminsCard')}
          value={grouped(s.super_admin_count)}
          description={t('admin.analytics.superAdminsDesc')}
          icon={Shield01Icon}
        />
      </Section>
    </div>
  )
}
