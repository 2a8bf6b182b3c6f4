import { useEffect } from 'react'
import { useStore } from '@tanstack/react-form'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { DEFAULT_FLOW_ICON } from '@/components/flow-icons/flow-icons'
import { Dialog, DialogContent } from '@/components/ui/dialog'
import { DialogForm } from '@/components/form/dialog-form'
import { Spinner } from '@/components/ui/spinner'
import { errorMessage } from '@/lib/error-message'
import { useWorkspaceStore } from '@/stores/workspace'
import { useUpdateFlow } from '@/features/flows/api/flow-mutations'
import type { FlowHeader } from '@/features/flows/api/flow-types'
import { flowFormInput } from './flow-form'
import { FlowFormFields } from './FlowFormFields'
import { useFlowForm } from './useFlowForm'

export function EditFlowDialog({
  open,
  onOpenChange,
  flow,
}: {
  open: boolean
  onOpenChange: (open: boolean) => void
  flow: FlowHeader
}) {
  const { t } = useTranslation()
  const update = useUpdateFlow()
  const role = useWorkspaceStore((state) => state.getCurrentWorkspace()?.role ?? 'member')
  const manager = role === 'owner' || role === 'admin'
  const form = useFlowForm(
    {
      name: flow.name,
      description: flow.description ?? '',
      icon: flow.icon || DEFAULT_FLOW_ICON,
      free: !!flow.free,
    },
    async (values) => {
      try {
        // The billing flag goes along as it stands, so it stays as stored for those who cannot see it.
        await update.mutateAsync({ id: flow.id, updates: { ...flowFormInput(values), free: values.free } })
        toast.success(t('flows.edit.updated'), {
          description: t('flows.edit.updatedDescription', { name: values.name }),
        })
        onOpenChange(false)
      } catch (error) {
        console.error('Failed to update flow:', error)
        toast.error(t('flows.edit.failed'), {
          description: errorMessage(error) || t('flows.edit.failedFallback'),
        })
      }
    },
  )
  const { id, name, description, icon, free } = flow

  useEffect(() => {
    if (open)
      form.reset({ name, description: description ?? '', icon: icon || DEFAULT_FLOW_ICON, free: !!free })
  }, [open, id, name, description, icon, free, form])

  const busy = update.isPending
  const canSubmit = useStore(form.store, (state) => state.canSubmit)
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent data-slot="edit-flow-dialog" className="sm:max-w-[500px]">
        <DialogForm
          title={t('flows.edit.title')}
          description={t('flows.edit.description')}
          onSubmit={() => void form.handleSubmit()}
          cancel={{ label: t('common.cancel'), disabled: busy, onClick: () => onOpenChange(false) }}
          submit={{
            label: t('flows.edit.submit'),
            disabled: !canSubmit || busy,
            icon: busy ? <Spinner size="sm" light /> : null,
          }}
        >
          <FlowFormFields form={form} busy={busy} withFree={manager} />
        </DialogForm>
      </DialogContent>
    </Dialog>
  )
}
