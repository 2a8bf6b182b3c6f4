import { useForm } from '@tanstack/react-form'
import { useEffect } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from '@/components/ui/dialog'
import { Input } from '@/components/ui/input'
import { Label } from '@/components/ui/label'
import { useUpdateColumn } from '@/features/flows/api/board-mutations'
import type { Column } from '@/features/flows/api/flow-types'
import { errorMessage } from '@/lib/error-message'

interface EditColumnDialogProps {
  column: Column
  open: boolean
  onOpenChange: (open: boolean) => void
}

export function EditColumnDialog({ column, open, onOpenChange }: EditColumnDialogProps) {
  const { t } = useTranslation()
  const update = useUpdateColumn()
  const form = useForm({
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
        <form
          className="flex flex-col gap-4"
          onSubmit={(event) => {
            event.preventDefault()
            void form.handleSubmit()
          }}
        >
          <DialogHeader>
            <DialogTitle>{t('kanban.column.editTitle')}</DialogTitle>
            <DialogDescription>{t('kanban.column.editDescription')}</DialogDescription>
          </DialogHeader>
          <form.Field name="name">
            {(field) => (
              <div className="flex flex-col gap-2">
                <Label htmlFor={`column-name-${id}`}>
                  {t('kanban.column.nameLabel')}
                  <span aria-hidden className="text-destructive">
                    *
                  </span>
                </Label>
                <Input
                  id={`column-name-${id}`}
                  dir="auto"
                  value={field.state.value}
                  placeholder={t('kanban.column.namePlaceholder')}
                  onBlur={field.handleBlur}
                  onChange={(event) => field.handleChange(event.target.value)}
                />
              </div>
            )}
          </form.Field>
          <DialogFooter>
            <Button type="button" variant="outline" onClick={() => onOpenChange(false)}>
              {t('kanban.column.cancel')}
            </Button>
            <form.Subscribe selector={(state) => state.values.name.trim() === ''}>
              {(empty) => (
                <Button type="submit" disabled={update.isPending || empty}>
                  {update.isPending ? t('kanban.column.saving') : t('kanban.column.save')}
                </Button>
              )}
            </form.Subscribe>
          </DialogFooter>
        </form>
      </DialogContent>
    </Dialog>
  )
}
