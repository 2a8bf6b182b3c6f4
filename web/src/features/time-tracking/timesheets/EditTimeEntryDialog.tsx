import { useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { useAppForm } from '@/components/form/app-form'
import { DialogForm } from '@/components/form/dialog-form'
import { Dialog, DialogContent } from '@/components/ui/dialog'
import { Spinner } from '@/components/ui/spinner'
import { errorMessage } from '@/lib/error-message'
import { formatMinutes } from '@/features/time-tracking/time-formats'
import { useUpdateTimeEntry } from '@/features/time-tracking/time-tracking-mutations'
import { entryEdit, entryEditTexts, type EntryEditTexts } from './entry-edit'
import type { PeriodEntry } from './period-entry'
import { useTimesheetStore } from './timesheet-store'

const EMPTY: EntryEditTexts = { start: '', end: '', description: '' }

function EditTimeEntryForm({ entry, subtitle }: { entry: PeriodEntry | undefined; subtitle: string }) {
  const { t } = useTranslation()
  const closeEditDialog = useTimesheetStore((state) => state.closeEditDialog)
  const update = useUpdateTimeEntry()
  const form = useAppForm({
    defaultValues: entry ? entryEditTexts(entry) : EMPTY,
    onSubmit: async ({ value }) => {
      if (!entry) return
      const { updates, canSave } = entryEdit(entry, value)
      if (!canSave) return
      try {
        await update.mutateAsync({ entryId: entry.id, updates })
        toast.success(t('timesheet.entryUpdated'))
        closeEditDialog()
      } catch (error) {
        console.error('Update error:', error)
        toast.error(t('timesheet.updateFailed'), { description: errorMessage(error) || t('errors.tryAgain') })
      }
    },
  })
  return (
    <form.Subscribe selector={(state) => state.values}>
      {(values) => {
        const edit = entry ? entryEdit(entry, values) : null
        return (
          <DialogForm
            title={t('timesheet.editTitle')}
            description={<span dir="auto">{subtitle}</span>}
            onSubmit={() => void form.handleSubmit()}
            cancel={{ label: t('common.cancel'), onClick: closeEditDialog }}
            submit={{
              label: t('common.saveChanges'),
              icon: update.isPending ? <Spinner /> : undefined,
              disabled: !edit?.canSave || update.isPending,
            }}
          >
            <form.AppField name="start">
              {(field) => (
                <field.TextField id="start-time" type="datetime-local" label={t('timesheet.startTime')} />
              )}
            </form.AppField>
            <form.AppField name="end">
              {(field) => (
                <field.TextField id="end-time" type="datetime-local" label={t('timesheet.endTime')} />
              )}
            </form.AppField>
            {edit?.minutes ? (
              <p
                className="rounded-md bg-muted px-3 py-2 text-sm text-muted-foreground"
                data-testid="edit-duration"
              >
                {t('timesheet.durationValue', { duration: formatMinutes(edit.minutes) })}
              </p>
            ) : null}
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
  )
}

export function EditTimeEntryDialog({ entries }: { entries: readonly PeriodEntry[] | undefined }) {
  const { t } = useTranslation()
  const editingEntryId = useTimesheetStore((state) => state.editingEntryId)
  const closeEditDialog = useTimesheetStore((state) => state.closeEditDialog)
  const found = entries?.find((entry) => entry.id === editingEntryId)
  // An entry gone from the list (changed elsewhere) keeps the texts it was shown with.
  const [lastShown, setLastShown] = useState<PeriodEntry | undefined>(undefined)
  if (found && found !== lastShown) setLastShown(found)
  const subtitle = found
    ? `${found.kb_tasks?.title ?? t('timesheet.unknown')} - ${found.kb_flows?.name ?? t('timesheet.leftWorkspace')}`
    : ''
  return (
    <Dialog open={editingEntryId !== null} onOpenChange={(open) => (open ? undefined : closeEditDialog())}>
      <DialogContent className="sm:max-w-[425px]">
        {/* A fresh form per opening, filled from the entry as it was then. */}
        <EditTimeEntryForm key={editingEntryId ?? ''} entry={found ?? lastShown} subtitle={subtitle} />
      </DialogContent>
    </Dialog>
  )
}
