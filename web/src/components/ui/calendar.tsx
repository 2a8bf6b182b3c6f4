import type * as React from 'react'
import { DayPicker, type ChevronProps } from 'react-day-picker'
import { Direction } from 'radix-ui'
import { ChevronDownIcon, ChevronLeftIcon, ChevronRightIcon, ChevronUpIcon } from '@radix-ui/react-icons'
import { cn } from '@/lib/utils'
import { buttonVariants } from './button'

const chevrons = { left: ChevronLeftIcon, right: ChevronRightIcon, up: ChevronUpIcon, down: ChevronDownIcon }

// The month buttons keep their places in the row as the page mirrors, so their arrows turn with it.
function CalendarChevron({ orientation = 'left', className }: ChevronProps) {
  const Icon = chevrons[orientation]
  const horizontal = orientation === 'left' || orientation === 'right'
  return <Icon aria-hidden className={cn('size-4', horizontal && 'rtl:rotate-180', className)} />
}

export function Calendar({
  className,
  classNames,
  showOutsideDays = true,
  weekStartsOn = 1,
  components,
  ...props
}: React.ComponentProps<typeof DayPicker>) {
  const dir = Direction.useDirection()
  return (
    <DayPicker
      data-slot="calendar"
      dir={dir}
      showOutsideDays={showOutsideDays}
      weekStartsOn={weekStartsOn}
      className={cn('w-fit p-3', className)}
      classNames={{
        months: 'relative flex flex-col gap-4 sm:flex-row',
        month: 'flex flex-col gap-4',
        nav: 'absolute inset-x-0 top-0 flex items-center justify-between',
        button_previous: cn(
          buttonVariants({ variant: 'outline' }),
          'size-7 bg-transparent p-0 opacity-50 hover:opacity-100',
        ),
        button_next: cn(
          buttonVariants({ variant: 'outline' }),
          'size-7 bg-transparent p-0 opacity-50 hover:opacity-100',
        ),
        month_caption: 'flex h-7 items-center justify-center',
        caption_label: 'text-sm font-medium',
        month_grid: 'w-full border-collapse',
        weekdays: 'flex',
        weekday: 'w-9 rounded-md text-[0.8rem] font-normal text-muted-foreground',
        week: 'mt-2 flex w-full',
        day: 'relative size-9 p-0 text-center text-sm focus-within:relative focus-within:z-20',
        day_button: cn(
          buttonVariants({ variant: 'ghost' }),
          'size-9 p-0 font-normal aria-selected:opacity-100',
        ),
        selected:
          '[&>button]:bg-primary [&>button]:text-primary-foreground [&>button]:hover:bg-primary [&>button]:hover:text-primary-foreground',
        today: '[&>button]:bg-accent [&>button]:text-accent-foreground',
        outside: 'text-muted-foreground opacity-50 aria-selected:bg-accent/50',
        disabled: 'text-muted-foreground opacity-50',
        range_start: 'rounded-s-md bg-accent',
        range_end: 'rounded-e-md bg-accent',
        // Days inside a range are selected too; the middle ones keep the quieter accent.
        range_middle:
          'bg-accent [&>button]:bg-accent! [&>button]:text-accent-foreground! [&>button]:rounded-none',
        hidden: 'invisible',
        ...classNames,
      }}
      components={{ Chevron: CalendarChevron, ...components }}
      {...props}
    />
  )
}
Calendar.displayName = 'Calendar'
