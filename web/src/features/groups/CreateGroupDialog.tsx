import { Add01Icon, Cancel01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState } from 'react'
import { useStore } from '@tanstack/react-form'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { DialogForm } from '@/components/form/dialog-form'
import { Dialog, DialogContent } from '@/components/ui/dialog'
import { Label } from '@/components/ui/label'
import { MultipleSelector, type Option } from '@/components/ui/multiple-selector'
import { Spinner } from '@/components/ui/spinner'
import { errorMessage } from '@/lib/error-message'
import { useCreationId } from '@/lib/use-creation-id'
import { useWorkspaceMembers } from '@/entities/workspace/workspace-members'
import { useWorkspaceStore } from '@/stores/workspace'
import { EMPTY_GROUP_FORM, groupFormInput } from './group-form'
import { useCreateGroup } from './group-mutations'
import { GroupFormFields } from './GroupFormFields'
import { memberChip, memberOption } from './member-options'
import { useGroupForm } from './useGroupForm'

export function CreateGroupDialog({
  open,
  onOpenChange,
}: {
  open: boolean
  onOpenChange: (open: boolean) => void
}) {
  const { t } = useTranslation()
  const workspaceId = useWorkspaceStore((state) => state.currentWorkspaceId)
  const members = useWorkspaceMembers(workspaceId)
  const create = useCreateGroup()
  const creation = useCreationId()
  const [chosen, setChosen] = useState<Option[]>([])
  const options = (members.data ?? []).map((member) => memberOption(member, t('groups.unknown')))
  const byId = new Map((members.data ?? []).map((member) => [member.user_id, member]))

  const form = useGroupForm(EMPTY_GROUP_FORM, async (values, reset) => {
    const memberIds = chosen.map((option) => option.value)
    try {
      const group = await create.mutateAsync({
        ...groupFormInput(values),
        memberIds,
        id: creation.idFor({ values, memberIds }),
      })
      toast.success(t('groups.create.created'), {
        description: t('groups.create.createdDescription', { name: group.name }),
      })
      creation.forget()
      reset(EMPTY_GROUP_FORM)
      setChosen([])
      onOpenChange(false)
    } catch (error) {
      console.error('Failed to create group:', error)
      toast.error(t('groups.create.failed'), {
        description: errorMessage(error) || t('groups.create.failedFallback'),
      })
    }
  })
  const busy = create.isPending
  const ready = useStore(form.store, (state) => state.canSubmit && !state.isSubmitting)

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent data-slot="create-group-dialog" className="sm:max-w-[500px]">
        <DialogForm
          title={t('groups.create.title')}
          description={t('groups.create.description')}
          onSubmit={() => void form.handleSubmit()}
          cancel={{
            label: t('common.cancel'),
            disabled: busy,
            icon: <HugeiconsIcon icon={Cancel01Icon} />,
            onClick: () => onOpenChange(false),
          }}
          submit={{
            label: t('groups.createGroup'),
            disabled: !ready || busy,
            icon: busy ? <Spinner size="sm" light /> : <HugeiconsIcon icon={Add01Icon} />,
          }}
        >
          <GroupFormFields form={form} busy={busy} />
          <div className="flex flex-col gap-2">
            <Label>{t('groups.create.initialMembers')}</Label>
            <MultipleSelector
              value={chosen}
              options={options}
              disabled={busy}
              placeholder={t('groups.create.selectMembers')}
              emptyIndicator={
                <p className="text-center text-sm text-muted-foreground">{t('groups.create.noMembers')}</p>
              }
              onChange={(next) =>
                setChosen(
                  next.map((option) => memberChip(byId.get(option.value), option, t('groups.unknownUser'))),
                )
              }
            />
          </div>
        </DialogForm>
      </DialogContent>
    </Dialog>
  )
}
