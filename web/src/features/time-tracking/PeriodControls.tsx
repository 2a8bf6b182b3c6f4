import { ArrowLeft01Icon, ArrowRight01Icon, Calendar03Icon } from '@hugeicons/core-free-icons'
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
  getPeriodRange,
  getPreviousPeriod,
  type PeriodType,
} from '@/features/time-tracking/periods'

interface PeriodControlsProps {
  viewMode: PeriodType
  selectedDate: Date
  onViewModeChange: (mode: PeriodType) => void
  onDateChange: (date: Date) => void
}

/** Week or month, the period's label with its calendar, and the steps to the next and previous one. */
export function PeriodControls({
  viewMode,
  selectedDate,
  onViewModeChange,
  onDateChange,
}: PeriodControlsProps) {
  const { t } = useTranslation()
  const [calendarOpen, setCalendarOpen] = useState(false)
  const range = getPeriodRange(selectedDate, viewMode)
  const modes: { mode: PeriodType; label: string }[] = [
    { mode: 'weekly', label: t('timesheet.week') },
    { mode: 'monthly', label: t('timesheet.month') },
  ]
  return (
    <>
      <div
        role="group"
        aria-label={t('timesheet.viewMode')}
        className="flex h-9 items-center rounded-md bg-muted p-1"
      >
        {modes.map(({ mode, label }) => (
          <button
            key={mode}
            type="button"
            aria-pressed={viewMode === mode}
            onClick={() => onViewModeChange(mode)}
            className={cn(
              'h-7 rounded-sm px-3 text-sm font-medium text-muted-foreground',
              viewMode === mode && 'bg-background text-foreground shadow-sm',
            )}
          >
            {label}
          </button>
        ))}
      </div>
      <Button
        variant="outline"
        size="icon"
        className="size-9"
        aria-label={t('timesheet.previousPeriod')}
        onClick={() => onDateChange(getPreviousPeriod(selectedDate, viewMode))}
      >
        <HugeiconsIcon icon={ArrowLeft01Icon} className="rtl:rotate-180" />
      </Button>
      <Popover open={calendarOpen} onOpenChange={setCalendarOpen}>
        <PopoverTrigger asChild>
          <Button variant="outline" className="h-9 min-w-[180px]" data-testid="period-label">
            <HugeiconsIcon icon={Calendar03Icon} />
            <bdi dir="ltr">{formatPeriodLabel(range, viewMode)}</bdi>
          </Button>
        </PopoverTrigger>
        <PopoverContent className="w-auto p-0" align="start">
          <Calendar
            mode="single"
            selected={selectedDate}
            defaultMonth={selectedDate}
            onSelect={(date) => {
              if (!date) return
              onDateChange(date)
              setCalendarOpen(false)
            }}
          />
        </PopoverContent>
      </Popover>
      <Button
        variant="outline"
        size="icon"
        className="size-9"
        aria-label={t('timesheet.nextPeriod')}
        onClick={() => onDateChange(getNextPeriod(selectedDate, viewMode))}
      >
        <HugeiconsIcon icon={ArrowRight01Icon} className="rtl:rotate-180" />
      </Button>
      <Button variant="outline" className="h-9" onClick={() => onDateChange(new Date())}>
        {t('timesheet.today')}
      </Button>
    </>
  )
}
