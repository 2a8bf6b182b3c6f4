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

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent data-slot="edit-group-dialog" className="sm:max-w-[500px]">
        <form
          className="flex flex-col gap-4"
          onSubmit={(event) => {
            event.preventDefault()
            void form.handleSubmit()
          }}
        >
          <DialogHeader>
            <DialogTitle>{t('groups.edit.title')}</DialogTitle>
            <DialogDescription>{t('groups.edit.description')}</DialogDescription>
          </DialogHeader>
          <GroupFormFields form={form} busy={busy} />
          <DialogFooter>
            <Button type="button" variant="outline" disabled={busy} onClick={() => onOpenChange(false)}>
              {t('common.cancel')}
            </Button>
            <form.Subscribe selector={(state) => [state.canSubmit, state.isSubmitting] as const}>
              {([canSubmit, submitting]) => (
                <Button type="submit" disabled={!canSubmit || submitting || busy}>
                  {busy ? <Spinner size="sm" light /> : null}
                  {t('groups.edit.submit')}
                </Button>
              )}
            </form.Subscribe>
          </DialogFooter>
        </form>
      </DialogContent>
    </Dialog>
  )
}
