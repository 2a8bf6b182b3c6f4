import { Calendar03Icon, PlusSignIcon, Tick02Icon, UnfoldMoreIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { endOfDay, format } from 'date-fns'
import { useEffect, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { useAppForm } from '@/components/form/app-form'
import { DialogForm } from '@/components/form/dialog-form'
import { Button } from '@/components/ui/button'
import { Calendar } from '@/components/ui/calendar'
import { Command, CommandEmpty, CommandInput, CommandItem, CommandList } from '@/components/ui/command'
import { Dialog, DialogContent } from '@/components/ui/dialog'
import { Input } from '@/components/ui/input'
import { Label } from '@/components/ui/label'
import { Popover, PopoverContent, PopoverTrigger } from '@/components/ui/popover'
import { Spinner } from '@/components/ui/spinner'
import { errorMessage } from '@/lib/error-message'
import { cn } from '@/lib/utils'
import { parseDuration } from '@/features/time-tracking/duration'
import { useAddManualEntry } from '@/features/time-tracking/time-tracking-mutations'
import { useTimesheetStore } from './timesheet-store'

/** A task the manual entry can be for. */
export interface EntryTask {
  id: string
  title: string
}

interface AddTimeEntryDialogProps {
  flowId: string
  flowName?: string
  tasks: readonly EntryTask[] | undefined
  tasksLoading: boolean
}

interface AddEntryValues {
  taskId: string
  date: Date
  duration: string
  description: string
}

const freshValues = (): AddEntryValues => ({ taskId: '', date: new Date(), duration: '', description: '' })

export function AddTimeEntryDialog({ flowId, flowName, tasks, tasksLoading }: AddTimeEntryDialogProps) {
  const { t } = useTranslation()
  const open = useTimesheetStore((state) => state.isAddDialogOpen)
  const closeAddDialog = useTimesheetStore((state) => state.closeAddDialog)
  const add = useAddManualEntry()
  const [taskOpen, setTaskOpen] = useState(false)
  const [dateOpen, setDateOpen] = useState(false)
  const form = useAppForm({
    defaultValues: freshValues(),
    onSubmit: async ({ value }) => {
      const duration = parseDuration(value.duration)
      if (!value.taskId || !duration.isValid) return
      try {
        await add.mutateAsync({
          taskId: value.taskId,
          flowId,
          date: value.date,
          durationSeconds: duration.totalSeconds,
          description: value.description.trim() || undefined,
        })
        toast.success(t('timesheet.entryAdded'))
        closeAddDialog()
      } catch (error) {
        console.error('Create error:', error)
        toast.error(t('timesheet.addFailed'), { description: errorMessage(error) || t('errors.tryAgain') })
      }
    },
  })
  useEffect(() => {
    if (open) form.reset(freshValues())
  }, [open, form])

  return (
    <Dialog open={open} onOpenChange={(next) => (next ? undefined : closeAddDialog())}>
      <DialogContent className="sm:max-w-[425px]">
        <form.Subscribe selector={(state) => state.values}>
          {(values) => {
            const duration = parseDuration(values.duration)
            const task = tasks?.find((candidate) => candidate.id === values.taskId)
            return (
              <DialogForm
                title={t('timesheet.addTitle')}
                description={
                  flowName
                    ? t('timesheet.addDescription', { flowName })
                    : t('timesheet.addDescriptionThisFlow')
                }
                onSubmit={() => void form.handleSubmit()}
                cancel={{ label: t('common.cancel'), onClick: closeAddDialog }}
                submit={{
                  label: t('timesheet.addEntry'),
                  icon: add.isPending ? <Spinner /> : <HugeiconsIcon icon={PlusSignIcon} />,
                  disabled: !values.taskId || !duration.isValid || add.isPending,
                }}
              >
                <div className="flex flex-col gap-2">
                  <Label htmlFor="task">{t('timesheet.task')}</Label>
                  <Popover open={taskOpen} onOpenChange={setTaskOpen} modal>
                    <PopoverTrigger asChild>
                      <Button
                        id="task"
                        type="button"
                        variant="outline"
                        role="combobox"
                        className="justify-between"
                      >
                        <span dir="auto" className={cn('truncate', !task && 'text-muted-foreground')}>
                          {task?.title ?? t('timesheet.selectTask')}
                        </span>
                        <HugeiconsIcon icon={UnfoldMoreIcon} className="opacity-50" />
                      </Button>
                    </PopoverTrigger>
                    <PopoverContent className="w-[350px] p-0" align="start">
                      <Command>
                        <CommandInput placeholder={t('timesheet.searchTasks')} />
                        <CommandList>
                          <CommandEmpty>
                            {tasksLoading ? t('timesheet.loadingTasks') : t('timesheet.noTasksFound')}
                          </CommandEmpty>
                          {tasks?.map((candidate) => (
                            <CommandItem
                              key={candidate.id}
                              value={`${candidate.title} ${candidate.id}`}
                              onSelect={() => {
                                form.setFieldValue('taskId', candidate.id)
                                setTaskOpen(false)
                              }}
                            >
                              <HugeiconsIcon
                                icon={Tick02Icon}
                                className={cn(candidate.id === values.taskId ? 'opacity-100' : 'opacity-0')}
                              />
                              <span dir="auto" className="truncate">
                                {candidate.title}
                              </span>
                            </CommandItem>
                          ))}
                        </CommandList>
                      </Command>
                    </PopoverContent>
                  </Popover>
                </div>
                <div className="flex flex-col gap-2">
                  <Label htmlFor="date">{t('timesheet.date')}</Label>
                  <Popover open={dateOpen} onOpenChange={setDateOpen} modal>
                    <PopoverTrigger asChild>
                      <Button id="date" type="button" variant="outline" className="justify-start">
                        <HugeiconsIcon icon={Calendar03Icon} />
                        <span dir="ltr">{format(values.date, 'PPP')}</span>
                      </Button>
                    </PopoverTrigger>
                    <PopoverContent className="w-auto p-0" align="start">
                      <Calendar
                        mode="single"
                        selected={values.date}
                        defaultMonth={values.date}
                        disabled={{ after: endOfDay(new Date()) }}
                        onSelect={(date) => {
                          if (date) form.setFieldValue('date', date)
                          setDateOpen(false)
                        }}
                      />
                    </PopoverContent>
                  </Popover>
                </div>
                <div className="flex flex-col gap-2">
                  <Label htmlFor="duration">{t('timesheet.duration')}</Label>
                  <Input
                    id="duration"
                    dir="ltr"
                    value={values.duration}
                    placeholder={t('timesheet.durationPlaceholder')}
                    aria-invalid={values.duration !== '' && !duration.isValid}
                    aria-describedby="duration-parsed"
                    onChange={(event) => form.setFieldValue('duration', event.target.value)}
                  />
                  {values.duration !== '' ? (
                    <p
                      id="duration-parsed"
                      className={cn(
                        'text-sm',
                        duration.isValid ? 'text-muted-foreground' : 'text-destructive',
                      )}
                    >
                      {duration.isValid ? `= ${duration.formatted}` : duration.error}
                    </p>
                  ) : null}
                </div>
                <form.AppField name="description">
                  {(field) => (
                    <field.TextareaField
                      id="description"
                      rows={3}
                      dir="auto"
                      label={t('timesheet.descriptionOptional')}
                      placeholder={t('timesheet.descriptionPlaceholder')}
                    />
                  )}
                </form.AppField>
              </DialogForm>
            )
          }}
        </form.Subscribe>
      </DialogContent>
    </Dialog>
  )
}
