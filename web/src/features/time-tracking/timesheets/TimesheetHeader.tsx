import { PlusSignIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { PeriodControls } from '@/features/time-tracking/PeriodControls'
import { useTimesheetStore } from './timesheet-store'
import { WorkspaceFilter } from './WorkspaceFilter'

export function TimesheetHeader({ flowName, inFlow }: { flowName?: string; inFlow: boolean }) {
  const { t } = useTranslation()
  const { viewMode, selectedDate, setViewMode, setSelectedDate, openAddDialog } = useTimesheetStore()
  return (
    <header className="flex flex-col gap-4">
      <div>
        <h1 className="text-2xl font-bold" dir="auto">
          {flowName ? t('timesheet.flowTimesheets', { flowName }) : t('timesheet.title')}
        </h1>
        <p className="text-muted-foreground" dir="auto">
          {flowName ? t('timesheet.flowDescription', { flowName }) : t('timesheet.description')}
        </p>
      </div>
      <div className="flex flex-wrap items-center gap-2">
        {inFlow ? null : <WorkspaceFilter />}
        <PeriodControls
          viewMode={viewMode}
          selectedDate={selectedDate}
          onViewModeChange={setViewMode}
          onDateChange={setSelectedDate}
        />
        {inFlow ? (
          <Button onClick={openAddDialog}>
            <HugeiconsIcon icon={PlusSignIcon} />
            {t('timesheet.addEntry')}
          </Button>
        ) : null}
      </div>
    </header>
  )
}
