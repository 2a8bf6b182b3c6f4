import { useEffect } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { useAppForm } from '@/components/form/app-form'
import { DialogForm } from '@/components/form/dialog-form'
import { Dialog, DialogContent } from '@/components/ui/dialog'
import { useUpdateColumn } from '@/features/flows/api/board-mutations'
import type { Column } from '@/features/flows/api/flow-types'
import { errorMessage } from '@/lib/error-message'
import { columnNameTooLong } from './column-name'

// Checked as typed and again on submit, so a name the backend would refuse is never sent.
const nameRules = { onChange: ({ value }: { value: string }) => columnNameTooLong(value) }

interface EditColumnDialogProps {
  column: Column
  open: boolean
  onOpenChange: (open: boolean) => void
}

export function EditColumnDialog({ column, open, onOpenChange }: EditColumnDialogProps) {
  const { t } = useTranslation()
  const update = useUpdateColumn()
  const form = useAppForm({
    defaultValues: { name: column.name },
    onSubmit: async ({ value }) => {
      const name = value.name.trim()
      if (!name) return void toast.error(t('kanban.columnNameRequired'))
      try {
        await update.mutateAsync({ id: column.id, updates: { name } })
        toast.success(t('kanban.column.updated'))
        onOpenChange(false)
      } catch (error) {
        toast.error(t('kanban.column.updateFailed'), {
          description: errorMessage(error) || t('kanban.pleaseTryAgain'),
        })
      }
    },
  })
  const { id, name } = column
  useEffect(() => {
    form.reset({ name })
  }, [id, name, form])

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="sm:max-w-[425px]">
        <DialogForm
          title={t('kanban.column.editTitle')}
          description={t('kanban.column.editDescription')}
          onSubmit={() => void form.handleSubmit()}
          cancel={{ label: t('kanban.column.cancel'), onClick: () => onOpenChange(false) }}
          submit={{
            label: update.isPending ? t('kanban.column.saving') : t('kanban.column.save'),
            disabled: update.isPending,
          }}
        >
          <form.AppField name="name" validators={nameRules}>
            {(field) => (
              <field.TextField
                id={`column-name-${id}`}
                label={t('kanban.column.nameLabel')}
                required
                dir="auto"
                placeholder={t('kanban.column.namePlaceholder')}
              />
            )}
          </form.AppField>
        </DialogForm>
      </DialogContent>
    </Dialog>
  )
}
