import { ArrowLeft01Icon, ArrowRight01Icon, Calendar03Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState } from 'react'
import { Button } from '@/components/ui/button'
import { Calendar } from '@/components/ui/calendar'
import { Popover, PopoverContent, PopoverTrigger } from '@/components/ui/popover'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'
import {
  formatPeriodLabel,
  getNextPeriod,
  getPeriodRange,
  getPreviousPeriod,
  type PeriodType,
} from '@/features/time-tracking/periods'

interface TeamPeriodControlsProps {
  viewMode: PeriodType
  selectedDate: Date
  onViewModeChange: (mode: PeriodType) => void
  onDateChange: (date: Date) => void
}

/** Week or month, the period's label with its calendar, and the steps to the next and previous one. */
export function TeamPeriodControls({
  viewMode,
  selectedDate,
  onViewModeChange,
  onDateChange,
}: TeamPeriodControlsProps) {
  const { t } = useTexts()
  const [calendarOpen, setCalendarOpen] = useState(false)
  const range = getPeriodRange(selectedDate, viewMode)
  const modes: { mode: PeriodType; label: string }[] = [
    { mode: 'weekly', label: t('common.week') },
    { mode: 'monthly', label: t('common.month') },
  ]
  return (
    <>
      <div className="flex h-9 items-center rounded-md bg-muted p-1" role="group">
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
        aria-label={t('teamTimesheets.previousPeriod')}
        onClick={() => onDateChange(getPreviousPeriod(selectedDate, viewMode))}
      >
        <HugeiconsIcon icon={ArrowLeft01Icon} className="rtl:rotate-180" />
      </Button>
      <Popover open={calendarOpen} onOpenChange={setCalendarOpen}>
        <PopoverTrigger asChild>
          <Button variant="outline" className="h-9 min-w-[180px]" data-testid="period-label">
            <HugeiconsIcon icon={Calendar03Icon} />
            <bdi>{formatPeriodLabel(range, viewMode)}</bdi>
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
        aria-label={t('teamTimesheets.nextPeriod')}
        onClick={() => onDateChange(getNextPeriod(selectedDate, viewMode))}
      >
        <HugeiconsIcon icon={ArrowRight01Icon} className="rtl:rotate-180" />
      </Button>
      <Button variant="outline" className="h-9" onClick={() => onDateChange(new Date())}>
        {t('common.today')}
      </Button>
    </>
  )
}
