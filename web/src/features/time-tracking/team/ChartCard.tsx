import { HugeiconsIcon, type IconSvgElement } from '@hugeicons/react'
import type { ReactNode } from 'react'
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card'
import { Skeleton } from '@/components/ui/skeleton'
import { useTexts } from '@/lib/use-texts'

interface ChartCardProps {
  title: string
  icon: IconSvgElement
  isLoading: boolean
  isEmpty: boolean
  testId: string
  children: ReactNode
}

/** A chart's card: its title in every state, a placeholder while loading, the empty text without entries. */
export function ChartCard({ title, icon, isLoading, isEmpty, testId, children }: ChartCardProps) {
  const { t } = useTexts()
  return (
    <Card data-testid={testId}>
      <CardHeader>
        <CardTitle className="flex items-center gap-2">
          <HugeiconsIcon icon={icon} className="size-6 text-muted-foreground" />
          {title}
        </CardTitle>
      </CardHeader>
      <CardContent>
        {isLoading ? (
          <Skeleton className="h-[300px] w-full" />
        ) : isEmpty ? (
          <div className="flex h-[300px] items-center justify-center text-sm text-muted-foreground">
            {t('teamTimesheets.noEntriesForPeriod')}
          </div>
        ) : (
          children
        )}
      </CardContent>
    </Card>
  )
}
