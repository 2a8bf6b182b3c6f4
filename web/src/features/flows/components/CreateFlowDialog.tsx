import { useNavigate } from '@tanstack/react-router'
import { useRef } from 'react'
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
import { Spinner } from '@/components/ui/spinner'
import { errorMessage } from '@/lib/error-message'
import { useWorkspaceStore } from '@/stores/workspace'
import { useCreateFlow } from '@/features/flows/api/flow-mutations'
import { EMPTY_FLOW_FORM, flowFormInput, type FlowFormValues } from './flow-form'
import { FlowFormFields } from './FlowFormFields'
import { useFlowForm } from './useFlowForm'

/**
 * The id a creation sends: kept while the same values are submitted again after a failure, so a
 * retry finds a flow the failed try may have made; new values get a new id.
 */
function useCreationId() {
  const last = useRef<{ values: string; id: string } | null>(null)
  return {
    idFor: (values: FlowFormValues) => {
      const key = JSON.stringify(values)
      if (last.current?.values !== key) last.current = { values: key, id: crypto.randomUUID() }
      return last.current.id
    },
    forget: () => {
      last.current = null
    },
  }
}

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

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent data-slot="create-flow-dialog" className="sm:max-w-[500px]">
        <form
          className="flex flex-col gap-4"
          onSubmit={(event) => {
            event.preventDefault()
            void form.handleSubmit()
          }}
        >
          <DialogHeader>
            <DialogTitle>{t('flows.create.title')}</DialogTitle>
            <DialogDescription>{t('flows.create.description')}</DialogDescription>
          </DialogHeader>
          <FlowFormFields form={form} busy={busy} withFree={false} />
          <DialogFooter>
            <Button type="button" variant="outline" disabled={busy} onClick={() => onOpenChange(false)}>
              {t('common.cancel')}
            </Button>
            <form.Subscribe selector={(state) => state.canSubmit}>
              {(canSubmit) => (
                <Button type="submit" disabled={!canSubmit || busy}>
                  {busy ? <Spinner size="sm" light /> : null}
                  {t('flows.create.submit')}
                </Button>
              )}
            </form.Subscribe>
          </DialogFooter>
        </form>
      </DialogContent>
    </Dialog>
  )
}
