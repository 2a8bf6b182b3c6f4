import { HashtagIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import type { ReactNode } from 'react'
import { useStore } from '@tanstack/react-form'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { useAppForm } from '@/components/form/app-form'
import { DialogForm } from '@/components/form/dialog-form'
import { Checkbox } from '@/components/ui/checkbox'
import { Dialog, DialogContent, DialogTrigger } from '@/components/ui/dialog'
import { Input } from '@/components/ui/input'
import { Label } from '@/components/ui/label'
import { Spinner } from '@/components/ui/spinner'
import { errorMessage } from '@/lib/error-message'
import { useWorkspaceStore } from '@/stores/workspace'
import { useCreateChannel, useCreateWorkspaceChannel } from '@/features/chat/api/chat-mutations'

interface ChannelFormValues {
  name: string
  description: string
  isPrivate: boolean
}

const EMPTY: ChannelFormValues = { name: '', description: '', isPrivate: false }

interface CreateChannelDialogProps {
  open: boolean
  onOpenChange: (open: boolean) => void
  /** A flow's channel; without it, one of the current workspace. */
  flowId?: string
  /** The button that opens it (the flow's channel list has one). */
  children?: ReactNode
}

/** Names a new channel of the workspace or of a flow; the new channel is not opened. */
export function CreateChannelDialog({ open, onOpenChange, flowId, children }: CreateChannelDialogProps) {
  const { t } = useTranslation()
  const workspaceId = useWorkspaceStore((state) => state.currentWorkspaceId)
  const createInFlow = useCreateChannel()
  const createInWorkspace = useCreateWorkspaceChannel()
  const busy = createInFlow.isPending || createInWorkspace.isPending

  const form = useAppForm({
    defaultValues: EMPTY,
    onSubmit: async ({ value, formApi }) => {
      const name = value.name.trim()
      if (!name) return
      const description = value.description.trim() || undefined
      try {
        if (flowId) {
          await createInFlow.mutateAsync({ name, description, flow_id: flowId, is_private: value.isPrivate })
        } else {
          if (!workspaceId) return
          await createInWorkspace.mutateAsync({
            name,
            description,
            workspace_id: workspaceId,
            is_private: value.isPrivate,
          })
          toast.success(t('channels.create.created'), {
            description: t('channels.create.createdDescription', { name }),
          })
        }
        formApi.reset(EMPTY)
        onOpenChange(false)
      } catch (error) {
        console.error('Failed to create channel:', error)
        toast.error(t('channels.create.failed'), { description: errorMessage(error) || t('errors.tryAgain') })
      }
    },
  })
  const submitting = useStore(form.store, (state) => state.isSubmitting)

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      {children ? <DialogTrigger asChild>{children}</DialogTrigger> : null}
      <DialogContent data-slot="create-channel-dialog" className="sm:max-w-[460px]">
        <DialogForm
          title={t('channels.create.title')}
          description={t(flowId ? 'channels.create.flowDescription' : 'channels.create.workspaceDescription')}
          onSubmit={() => void form.handleSubmit()}
          cancel={{ label: t('common.cancel'), disabled: busy, onClick: () => onOpenChange(false) }}
          submit={{
            label: busy ? t('channels.create.creating') : t('channels.create.submit'),
            disabled: busy || submitting || (!flowId && !workspaceId),
            icon: busy ? <Spinner size="sm" light /> : undefined,
          }}
        >
          <form.Field name="name">
            {(field) => (
              <div className="flex flex-col gap-2">
                <Label htmlFor="channel-name">
                  {t('channels.create.name')}
                  <span aria-hidden className="text-destructive">
                    *
                  </span>
                </Label>
                <div className="relative">
                  <HugeiconsIcon
                    icon={HashtagIcon}
                    aria-hidden
                    className="pointer-events-none absolute start-3 top-1/2 size-4 -translate-y-1/2 text-muted-foreground"
                  />
                  <Input
                    id="channel-name"
                    required
                    autoFocus
                    dir="auto"
                    className="ps-9"
                    placeholder={t('channels.create.namePlaceholder')}
                    value={field.state.value}
                    disabled={busy}
                    onBlur={field.handleBlur}
                    onChange={(event) => field.handleChange(event.target.value)}
                  />
                </div>
              </div>
            )}
          </form.Field>
          <form.AppField name="description">
            {(field) => (
              <field.TextareaField
                id="channel-description"
                label={t('channels.create.description')}
                rows={3}
                dir="auto"
                disabled={busy}
                placeholder={t('channels.create.descriptionPlaceholder')}
              />
            )}
          </form.AppField>
          <form.Field name="isPrivate">
            {(field) => (
              <div className="flex items-center gap-2">
                <Checkbox
                  id="channel-private"
                  checked={field.state.value}
                  disabled={busy}
                  onCheckedChange={(checked) => field.handleChange(checked === true)}
                />
                <Label htmlFor="channel-private" className="font-normal">
                  {t('channels.create.private')}
                </Label>
              </div>
            )}
          </form.Field>
        </DialogForm>
      </DialogContent>
    </Dialog>
  )
}
