import { Add01Icon, Cancel01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useRef, useState } from 'react'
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
import { Label } from '@/components/ui/label'
import { MultipleSelector, type Option } from '@/components/ui/multiple-selector'
import { Spinner } from '@/components/ui/spinner'
import { errorMessage } from '@/lib/error-message'
import { useWorkspaceMembers } from '@/lib/workspace-members'
import { useWorkspaceStore } from '@/stores/workspace'
import { EMPTY_GROUP_FORM, groupFormInput } from './group-form'
import { useCreateGroup } from './group-mutations'
import { GroupFormFields } from './GroupFormFields'
import { memberChip, memberOption } from './member-options'
import { useGroupForm } from './useGroupForm'

/**
 * The id a creation sends: kept while the same values are submitted again after a failure, so a
 * retry is answered the group a lost answer may have made; new values get a new id.
 */
function useCreationId() {
  const last = useRef<{ values: string; id: string } | null>(null)
  return {
    idFor: (values: unknown) => {
      const key = JSON.stringify(values)
      if (last.current?.values !== key) last.current = { values: key, id: crypto.randomUUID() }
      return last.current.id
    },
    forget: () => {
      last.current = null
    },
  }
}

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

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent data-slot="create-group-dialog" className="sm:max-w-[500px]">
        <form
          className="flex flex-col gap-4"
          onSubmit={(event) => {
            event.preventDefault()
            void form.handleSubmit()
          }}
        >
          <DialogHeader>
            <DialogTitle>{t('groups.create.title')}</DialogTitle>
            <DialogDescription>{t('groups.create.description')}</DialogDescription>
          </DialogHeader>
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
          <DialogFooter>
            <Button type="button" variant="outline" disabled={busy} onClick={() => onOpenChange(false)}>
              <HugeiconsIcon icon={Cancel01Icon} />
              {t('common.cancel')}
            </Button>
            <form.Subscribe selector={(state) => [state.canSubmit, state.isSubmitting] as const}>
              {([canSubmit, submitting]) => (
                <Button type="submit" disabled={!canSubmit || submitting || busy}>
                  {busy ? <Spinner size="sm" light /> : <HugeiconsIcon icon={Add01Icon} />}
                  {t('groups.createGroup')}
                </Button>
              )}
            </form.Subscribe>
          </DialogFooter>
        </form>
      </DialogContent>
    </Dialog>
  )
}
