import { useStore } from '@tanstack/react-form'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { useAppForm } from '@/components/form/app-form'
import { DialogForm } from '@/components/form/dialog-form'
import { Dialog, DialogContent } from '@/components/ui/dialog'
import { Label } from '@/components/ui/label'
import { MultipleSelector, type Option } from '@/components/ui/multiple-selector'
import { Spinner } from '@/components/ui/spinner'
import { errorMessage } from '@/lib/error-message'
import { useWorkspaceMembers } from '@/entities/workspace/workspace-members'
import { useWorkspaceStore } from '@/stores/workspace'
import { useAddGroupMembers } from './group-mutations'
import { memberCandidates, memberChip, memberOption } from './member-options'

const NO_CHOICE: { chosen: Option[] } = { chosen: [] }

export function AddGroupMembersDialog({
  open,
  onOpenChange,
  groupId,
  existingMemberIds,
}: {
  open: boolean
  onOpenChange: (open: boolean) => void
  groupId: string
  existingMemberIds: string[]
}) {
  const { t } = useTranslation()
  const workspaceId = useWorkspaceStore((state) => state.currentWorkspaceId)
  const members = useWorkspaceMembers(workspaceId)
  const add = useAddGroupMembers()
  const candidates = memberCandidates(members.data ?? [], existingMemberIds)
  const byId = new Map(candidates.map((member) => [member.user_id, member]))
  const options = candidates.map((member) => memberOption(member, t('groups.unknown')))

  const form = useAppForm({
    defaultValues: NO_CHOICE,
    onSubmit: async ({ value, formApi }) => {
      if (value.chosen.length === 0) {
        toast.error(t('groups.addMembers.pickOne'))
        return
      }
      try {
        await add.mutateAsync({ groupId, userIds: value.chosen.map((option) => option.value) })
        toast.success(t('groups.addMembers.added'), {
          description: t('groups.addMembers.addedDescription', { count: value.chosen.length }),
        })
        formApi.reset(NO_CHOICE)
        onOpenChange(false)
      } catch (error) {
        console.error('Failed to add members:', error)
        toast.error(t('groups.addMembers.failed'), {
          description: errorMessage(error) || t('groups.addMembers.failedFallback'),
        })
      }
    },
  })

  // However the dialog closes, the choice goes with it.
  const changeOpen = (next: boolean) => {
    if (!next) form.reset(NO_CHOICE)
    onOpenChange(next)
  }
  const busy = add.isPending
  const count = useStore(form.store, (state) => state.values.chosen.length)

  return (
    <Dialog open={open} onOpenChange={changeOpen}>
      <DialogContent data-slot="add-group-members-dialog" className="sm:max-w-[500px]">
        <DialogForm
          title={t('groups.addMembers.title')}
          description={t('groups.addMembers.description')}
          onSubmit={() => void form.handleSubmit()}
          cancel={{ label: t('common.cancel'), onClick: () => changeOpen(false) }}
          submit={{
            label: count > 0 ? t('groups.addMembers.submitCount', { count }) : t('groups.addMembers.submit'),
            disabled: busy || count === 0 || candidates.length === 0,
            icon: busy ? <Spinner size="sm" light /> : null,
          }}
        >
          <div className="flex flex-col gap-2">
            <Label>{t('groups.addMembers.select')}</Label>
            {candidates.length === 0 ? (
              <p className="py-4 text-center text-sm text-muted-foreground">{t('groups.addMembers.allIn')}</p>
            ) : (
              <form.Field name="chosen">
                {(field) => (
                  <MultipleSelector
                    value={field.state.value}
                    options={options}
                    disabled={busy}
                    placeholder={t('groups.addMembers.search')}
                    emptyIndicator={
                      <p className="text-center text-sm text-muted-foreground">
                        {t('groups.addMembers.noMatch')}
                      </p>
                    }
                    onChange={(next) =>
                      field.handleChange(
                        next.map((option) =>
                          memberChip(byId.get(option.value), option, t('groups.unknownUser')),
                        ),
                      )
                    }
                  />
                )}
              </form.Field>
            )}
          </div>
        </DialogForm>
      </DialogContent>
    </Dialog>
  )
}
