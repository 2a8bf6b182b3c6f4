import { createFileRoute } from '@tanstack/react-router'
import { AdminAnalyticsPage } from '@/features/admin/AdminAnalyticsPage'

export const Route = createFileRoute('/admin/analytics')({
  component: AdminAnalyticsPage,
})
