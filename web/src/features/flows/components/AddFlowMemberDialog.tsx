import { useStore } from '@tanstack/react-form'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { useAppForm } from '@/components/form/app-form'
import { DialogForm } from '@/components/form/dialog-form'
import { Dialog, DialogContent } from '@/components/ui/dialog'
import { Label } from '@/components/ui/label'
import { errorMessage } from '@/lib/error-message'
import { useWorkspaceMembers } from '@/entities/workspace/workspace-members'
import { cn } from '@/lib/utils'
import type { FlowRole } from '@/features/flows/api/flow-types'
import { useAddFlowMember } from '@/features/flows/api/member-mutations'
import { memberCandidates, type Candidate } from '@/features/flows/api/member-rules'
import { useWorkspaceStore } from '@/stores/workspace'
import { MemberAvatar } from './MemberAvatar'
import { shownMemberName } from './member-names'

interface AddMemberValues {
  userId: string
  role: FlowRole
  search: string
}

const EMPTY: AddMemberValues = { userId: '', role: 'member', search: '' }

/** Adds a person of the flow's workspace to the flow, with one of the roles the user may give. */
export function AddFlowMemberDialog({
  flowId,
  existingMemberIds,
  roles,
  open,
  onOpenChange,
}: {
  flowId: string
  existingMemberIds: string[]
  roles: readonly FlowRole[]
  open: boolean
  onOpenChange: (open: boolean) => void
}) {
  const { t } = useTranslation()
  // A flow's places go only to members of its workspace, the one the flow page is in.
  const workspaceMembers = useWorkspaceMembers(useWorkspaceStore((state) => state.currentWorkspaceId))
  const people = (workspaceMembers.data ?? []).flatMap((member): Candidate[] =>
    member.kb_profiles ? [member.kb_profiles] : [],
  )
  const add = useAddFlowMember()
  const form = useAppForm({
    defaultValues: EMPTY,
    onSubmit: async ({ value, formApi }) => {
      if (!value.userId) {
        toast.error(t('flows.addPerson.pickUser'))
        return
      }
      try {
        await add.mutateAsync({ flowId, userId: value.userId, role: value.role })
        toast.success(t('flows.addPerson.added'))
        formApi.reset(EMPTY)
        onOpenChange(false)
      } catch (error) {
        toast.error(t('flows.addPerson.failed'), { description: errorMessage(error) || t('errors.tryAgain') })
      }
    },
  })

  const chosen = useStore(form.store, (state) => state.values.userId !== '')

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent data-slot="add-flow-member-dialog" className="sm:max-w-[500px]">
        <DialogForm
          title={t('flows.addPerson.title')}
          description={t('flows.addPerson.description')}
          onSubmit={() => void form.handleSubmit()}
          cancel={{ label: t('common.cancel'), onClick: () => onOpenChange(false) }}
          submit={{
            label: add.isPending ? t('flows.addPerson.adding') : t('flows.addPerson.submit'),
            disabled: !chosen || add.isPending,
          }}
        >
          <form.AppField name="search">
            {(field) => (
              <field.TextField
                id="flow-member-search"
                label={t('flows.addPerson.search')}
                placeholder={t('flows.addPerson.searchPlaceholder')}
                onKeyDown={(event) => {
                  // Enter submits even while no one is chosen, which then says so.
                  if (event.key !== 'Enter') return
                  event.preventDefault()
                  void form.handleSubmit()
                }}
              />
            )}
          </form.AppField>
          <form.Subscribe selector={(state) => [state.values.search, state.values.userId] as const}>
            {([search, userId]) => {
              const candidates = memberCandidates(people, existingMemberIds, search)
              const chosen = people.find((person) => person.id === userId)
              const nameOf = (profile: (typeof candidates)[number]) =>
                shownMemberName(profile) ?? t('flows.people.unknown')
              return (
                <div className="flex flex-col gap-2">
                  <Label>{t('flows.addPerson.select')}</Label>
                  {workspaceMembers.isLoading ? (
                    <p className="text-sm text-muted-foreground">{t('flows.addPerson.loading')}</p>
                  ) : candidates.length === 0 ? (
                    <p className="text-sm text-muted-foreground">
                      {search ? t('flows.addPerson.noMatch') : t('flows.addPerson.allMembers')}
                    </p>
                  ) : (
                    <ul
                      role="listbox"
                      className="flex max-h-[200px] flex-col gap-1 overflow-y-auto rounded-md border p-1"
                    >
                      {candidates.map((profile) => (
                        <li key={profile.id}>
                          <button
                            type="button"
                            role="option"
                            aria-selected={profile.id === userId}
                            className={cn(
                              'flex w-full items-center gap-2 rounded-sm px-2 py-1.5 text-start text-sm hover:bg-accent',
                              profile.id === userId && 'bg-accent',
                            )}
                            onClick={() => form.setFieldValue('userId', profile.id)}
                          >
                            <MemberAvatar profile={profile} size="sm" />
                            <bdi className="truncate">{nameOf(profile)}</bdi>
                            {profile.username ? (
                              <span className="truncate text-xs text-muted-foreground" dir="ltr">
                                @{profile.username}
                              </span>
                            ) : null}
                          </button>
                        </li>
                      ))}
                    </ul>
                  )}
                  {chosen ? (
                    <div
                      data-slot="chosen-person"
                      className="flex items-center gap-3 rounded-md border bg-card p-3"
                    >
                      <MemberAvatar profile={chosen} size="lg" />
                      <div className="min-w-0">
                        <p className="truncate text-sm font-medium">
                          <bdi>{nameOf(chosen)}</bdi>
                        </p>
                        {chosen.username ? (
                          <p className="truncate text-xs text-muted-foreground" dir="ltr">
                            @{chosen.username}
                          </p>
                        ) : null}
                      </div>
                    </div>
                  ) : null}
                </div>
              )
            }}
          </form.Subscribe>
          <form.AppField name="role">
            {(field) => (
              <field.SelectField
                id="flow-member-role"
                label={t('flows.addPerson.role')}
                placeholder={t('flows.addPerson.rolePlaceholder')}
                options={roles.map((role) => ({ value: role, label: t(`flows.people.roleOptions.${role}`) }))}
              />
            )}
          </form.AppField>
        </DialogForm>
      </DialogContent>
    </Dialog>
  )
}
