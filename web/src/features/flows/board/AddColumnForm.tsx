import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { useCreateColumn } from '@/features/flows/api/board-mutations'
import { errorMessage } from '@/lib/error-message'
import { COLUMN_NAME_MAX_LENGTH } from './column-name'
import { InlineNameForm } from './InlineNameForm'

interface AddColumnFormProps {
  flowId: string
  orderIndex: number
  onSuccess: () => void
  onCancel: () => void
}

export function AddColumnForm({ flowId, orderIndex, onSuccess, onCancel }: AddColumnFormProps) {
  const { t } = useTranslation()
  const create = useCreateColumn()
  return (
    <div
      data-slot="add-column-form"
      className="flex min-h-[200px] w-[280px] flex-col gap-2 rounded-lg border bg-muted/50 p-2.5"
    >
      <InlineNameForm
        label={t('kanban.addColumn')}
        placeholder={t('kanban.columnNamePlaceholder')}
        maxLength={COLUMN_NAME_MAX_LENGTH}
        requiredMessage={t('kanban.columnNameRequired')}
        tooLongMessage={t('kanban.columnNameTooLong')}
        saving={create.isPending}
        onCancel={onCancel}
        onSubmit={(name) =>
          create.mutate(
            { flow_id: flowId, name, order_index: orderIndex },
            {
              onSuccess: () => {
                toast.success(t('kanban.columnCreated'), {
                  description: t('kanban.columnCreatedDescription', { name }),
                })
                onSuccess()
              },
              onError: (error) => {
                console.error('Failed to create column:', error)
                toast.error(t('kanban.columnCreateFailed'), {
                  description: errorMessage(error) || t('kanban.columnCreateError'),
                })
              },
            },
          )
        }
      >
        <div className="flex flex-1 items-center justify-center rounded-md border border-dashed p-4 text-xs text-muted-foreground">
          {t('kanban.tasksWillAppearHere')}
        </div>
      </InlineNameForm>
    </div>
  )
}
