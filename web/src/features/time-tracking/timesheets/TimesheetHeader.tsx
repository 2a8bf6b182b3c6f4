import { ArrowLeft01Icon, ArrowRight01Icon, Calendar03Icon, PlusSignIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { Calendar } from '@/components/ui/calendar'
import { Popover, PopoverContent, PopoverTrigger } from '@/components/ui/popover'
import { cn } from '@/lib/utils'
import {
  formatPeriodLabel,
  getNextPeriod,
  getPreviousPeriod,
  type PeriodRange,
  type PeriodType,
} from '@/features/time-tracking/periods'
import { useTimesheetStore } from './timesheet-store'
import { WorkspaceFilter } from './WorkspaceFilter'

const VIEW_MODES: { mode: PeriodType; label: 'timesheet.week' | 'timesheet.month' }[] = [
  { mode: 'weekly', label: 'timesheet.week' },
  { mode: 'monthly', label: 'timesheet.month' },
]

export function TimesheetHeader({
  range,
  flowName,
  inFlow,
}: {
  range: PeriodRange
  flowName?: string
  inFlow: boolean
}) {
  const { t } = useTranslation()
  const { viewMode, selectedDate, setViewMode, setSelectedDate, openAddDialog } = useTimesheetStore()
  const [calendarOpen, setCalendarOpen] = useState(false)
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
        <div role="group" aria-label={t('timesheet.viewMode')} className="flex h-9 rounded-md bg-muted p-1">
          {VIEW_MODES.map(({ mode, label }) => (
            <button
              key={mode}
              type="button"
              aria-pressed={viewMode === mode}
              onClick={() => setViewMode(mode)}
              className={cn(
                'rounded-sm px-3 text-sm text-muted-foreground',
                viewMode === mode && 'bg-background text-foreground shadow-sm',
              )}
            >
              {t(label)}
            </button>
          ))}
        </div>
        <Button
          variant="outline"
          size="icon"
          aria-label={t('timesheet.previousPeriod')}
          onClick={() => setSelectedDate(getPreviousPeriod(selectedDate, viewMode))}
        >
          <HugeiconsIcon icon={ArrowLeft01Icon} className="rtl:rotate-180" />
        </Button>
        <Popover open={calendarOpen} onOpenChange={setCalendarOpen}>
          <PopoverTrigger asChild>
            <Button variant="outline" className="min-w-[180px]" data-testid="period-label">
              <HugeiconsIcon icon={Calendar03Icon} />
              <span dir="ltr">{formatPeriodLabel(range, viewMode)}</span>
            </Button>
          </PopoverTrigger>
          <PopoverContent className="w-auto p-0" align="start">
            <Calendar
              mode="single"
              selected={selectedDate}
              defaultMonth={selectedDate}
              onSelect={(date) => {
                if (date) setSelectedDate(date)
                setCalendarOpen(false)
              }}
            />
          </PopoverContent>
        </Popover>
        <Button
          variant="outline"
          size="icon"
          aria-label={t('timesheet.nextPeriod')}
          onClick={() => setSelectedDate(getNextPeriod(selectedDate, viewMode))}
        >
          <HugeiconsIcon icon={ArrowRight01Icon} className="rtl:rotate-180" />
        </Button>
        <Button variant="outline" onClick={() => setSelectedDate(new Date())}>
          {t('timesheet.today')}
        </Button>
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
