import { HugeiconsIcon } from '@hugeicons/react'
import type { ComponentProps } from 'react'
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card'

interface StatCardProps {
  title: string
  value: string
  description?: string
  icon: NonNullable<ComponentProps<typeof HugeiconsIcon>['icon']>
}

export function StatCard({ title, value, description, icon }: StatCardProps) {
  return (
    <Card data-slot="stat-card">
      <CardHeader className="flex flex-row items-center justify-between gap-2 pb-2">
        <CardTitle className="text-sm font-medium">{title}</CardTitle>
        <HugeiconsIcon icon={icon} className="size-4 text-muted-foreground" />
      </CardHeader>
      <CardContent>
        <div className="text-2xl font-bold">{value}</div>
        {description ? <p className="text-sm text-muted-foreground">{description}</p> : null}
      </CardContent>
    </Card>
  )
}
