import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { useCreateTask } from '@/features/flows/api/board-mutations'
import { errorMessage } from '@/lib/error-message'
import { InlineNameForm } from './InlineNameForm'

interface AddTaskFormProps {
  columnId: string
  flowId: string
  orderIndex: number
  onSuccess: () => void
  onCancel: () => void
}

export function AddTaskForm({ columnId, flowId, orderIndex, onSuccess, onCancel }: AddTaskFormProps) {
  const { t } = useTranslation()
  const create = useCreateTask()
  return (
    <div data-slot="add-task-form" className="rounded-md border bg-card p-2 shadow-xs">
      <InlineNameForm
        label={t('kanban.addTask')}
        placeholder={t('kanban.taskTitlePlaceholder')}
        maxLength={200}
        requiredMessage={t('kanban.taskTitleRequired')}
        tooLongMessage={t('kanban.taskTitleTooLong')}
        saving={create.isPending}
        onCancel={onCancel}
        onSubmit={(title) =>
          create.mutate(
            {
              flow_id: flowId,
              column_id: columnId,
              title,
              order_index: orderIndex,
              description: null,
              priority: null,
              due_date: null,
            },
            {
              onSuccess: () => {
                toast.success(t('kanban.taskCreated'), {
                  description: t('kanban.taskCreatedDescription', { title }),
                })
                onSuccess()
              },
              onError: (error) => {
                console.error('Failed to create task:', error)
                toast.error(t('kanban.taskCreateFailed'), {
                  description: errorMessage(error) || t('kanban.taskCreateError'),
                })
              },
            },
          )
        }
      />
    </div>
  )
}
