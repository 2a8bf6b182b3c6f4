import { useNavigate } from '@tanstack/react-router'
import { useStore } from '@tanstack/react-form'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Dialog, DialogContent } from '@/components/ui/dialog'
import { DialogForm } from '@/components/form/dialog-form'
import { Spinner } from '@/components/ui/spinner'
import { errorMessage } from '@/lib/error-message'
import { useCreationId } from '@/lib/use-creation-id'
import { useWorkspaceStore } from '@/stores/workspace'
import { useCreateFlow } from '@/features/flows/api/flow-mutations'
import { EMPTY_FLOW_FORM, flowFormInput } from './flow-form'
import { FlowFormFields } from './FlowFormFields'
import { useFlowForm } from './useFlowForm'

export function CreateFlowDialog({
  open,
  onOpenChange,
}: {
  open: boolean
  onOpenChange: (open: boolean) => void
}) {
  const { t } = useTranslation()
  const navigate = useNavigate()
  const create = useCreateFlow()
  const creation = useCreationId()
  const form = useFlowForm(EMPTY_FLOW_FORM, async (values, reset) => {
    try {
      const flow = await create.mutateAsync({ ...flowFormInput(values), id: creation.idFor(values) })
      toast.success(t('flows.create.created'), {
        description: t('flows.create.createdDescription', { name: flow.name }),
      })
      creation.forget()
      reset(EMPTY_FLOW_FORM)
      onOpenChange(false)
      const slug = useWorkspaceStore.getState().getCurrentWorkspace()?.slug
      if (slug)
        void navigate({
          to: '/$workspaceSlug/flow/$flowId/kanban',
          params: { workspaceSlug: slug, flowId: flow.id },
        })
    } catch (error) {
      console.error('Failed to create flow:', error)
      toast.error(t('flows.create.failed'), {
        description: errorMessage(error) || t('flows.create.failedFallback'),
      })
    }
  })
  const busy = create.isPending
  const canSubmit = useStore(form.store, (state) => state.canSubmit)

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent data-slot="create-flow-dialog" className="sm:max-w-[500px]">
        <DialogForm
          title={t('flows.create.title')}
          description={t('flows.create.description')}
          onSubmit={() => void form.handleSubmit()}
          cancel={{ label: t('common.cancel'), disabled: busy, onClick: () => onOpenChange(false) }}
          submit={{
            label: t('flows.create.submit'),
            disabled: !canSubmit || busy,
            icon: busy ? <Spinner size="sm" light /> : null,
          }}
        >
          <FlowFormFields form={form} busy={busy} withFree={false} />
        </DialogForm>
      </DialogContent>
    </Dialog>
  )
}
