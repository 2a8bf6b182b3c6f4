import { useEffect } from 'react'
import { useStore } from '@tanstack/react-form'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { DialogForm } from '@/components/form/dialog-form'
import { Dialog, DialogContent } from '@/components/ui/dialog'
import { Spinner } from '@/components/ui/spinner'
import { errorMessage } from '@/lib/error-message'
import { groupFormInput, groupFormValues } from './group-form'
import { useUpdateGroup } from './group-mutations'
import type { Group } from './group-types'
import { GroupFormFields } from './GroupFormFields'
import { useGroupForm } from './useGroupForm'

export function EditGroupDialog({
  open,
  onOpenChange,
  group,
}: {
  open: boolean
  onOpenChange: (open: boolean) => void
  group: Group
}) {
  const { t } = useTranslation()
  const update = useUpdateGroup()
  const form = useGroupForm(groupFormValues(group), async (values) => {
    try {
      const saved = await update.mutateAsync({ id: group.id, updates: groupFormInput(values) })
      toast.success(t('groups.edit.updated'), {
        description: t('groups.edit.updatedDescription', { name: saved.name }),
      })
      onOpenChange(false)
    } catch (error) {
      console.error('Failed to update group:', error)
      toast.error(t('groups.edit.failed'), {
        description: errorMessage(error) || t('groups.edit.failedFallback'),
      })
    }
  })

  // Each opening starts from the group as stored, and so does a change of its colour or icon.
  const { reset } = form
  useEffect(() => {
    if (open) reset(groupFormValues(group))
    // The name and description are taken as they are at the opening, not on each refetch.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open, group.color, group.icon, reset])
  const busy = update.isPending
  const ready = useStore(form.store, (state) => state.canSubmit && !state.isSubmitting)

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent data-slot="edit-group-dialog" className="sm:max-w-[500px]">
        <DialogForm
          title={t('groups.edit.title')}
          description={t('groups.edit.description')}
          onSubmit={() => void form.handleSubmit()}
          cancel={{ label: t('common.cancel'), disabled: busy, onClick: () => onOpenChange(false) }}
          submit={{
            label: t('groups.edit.submit'),
            disabled: !ready || busy,
            icon: busy ? <Spinner size="sm" light /> : null,
          }}
        >
          <GroupFormFields form={form} busy={busy} />
        </DialogForm>
      </DialogContent>
    </Dialog>
  )
}
