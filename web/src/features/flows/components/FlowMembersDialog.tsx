import { Delete02Icon, UserAdd01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState } from 'react'
import { Trans, useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { useUserId } from '@/stores/signed-in-user'
import {
  AlertDialog,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
} from '@/components/ui/alert-dialog'
import { Badge } from '@/components/ui/badge'
import { Button } from '@/components/ui/button'
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from '@/components/ui/dialog'
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from '@/components/ui/select'
import { errorMessage } from '@/lib/error-message'
import { useFlowMembers } from '@/features/flows/api/flow-hooks'
import type { FlowMember, FlowRole } from '@/features/flows/api/flow-types'
import { useRemoveFlowMember, useUpdateFlowMemberRole } from '@/features/flows/api/member-mutations'
import { canManageMember, canManageMembers, grantableRoles } from '@/features/flows/api/member-rules'
import { AddFlowMemberDialog } from './AddFlowMemberDialog'
import { MemberAvatar } from './MemberAvatar'
import { shownMemberName } from './member-names'

const BADGE: Record<FlowRole, 'default' | 'secondary' | 'outline'> = {
  owner: 'default',
  admin: 'secondary',
  member: 'outline',
  viewer: 'outline',
}

export function FlowMembersDialog({
  flowId,
  open,
  onOpenChange,
}: {
  flowId: string
  open: boolean
  onOpenChange: (open: boolean) => void
}) {
  const { t } = useTranslation()
  const userId = useUserId()
  const members = useFlowMembers(flowId)
  const updateRole = useUpdateFlowMemberRole()
  const remove = useRemoveFlowMember()
  const [removing, setRemoving] = useState<FlowMember | null>(null)
  const [adding, setAdding] = useState(false)
  const rows = members.data ?? []
  const manager = canManageMembers(rows, userId)
  const roles = grantableRoles(rows, userId)
  const failure = (title: string, error: unknown) =>
    toast.error(title, { description: errorMessage(error) || t('errors.tryAgain') })

  const changeRole = (member: FlowMember, role: FlowRole) =>
    updateRole.mutate(
      { memberId: member.id, flowId, role },
      {
        onSuccess: () => toast.success(t('flows.people.roleUpdated')),
        onError: (error) => failure(t('flows.people.roleUpdateFailed'), error),
      },
    )

  const confirmRemove = () => {
    if (!removing) return
    remove.mutate(
      { memberId: removing.id, flowId },
      {
        onSuccess: () => {
          toast.success(t('flows.people.removed'))
          setRemoving(null)
        },
        onError: (error) => failure(t('flows.people.removeFailed'), error),
      },
    )
  }

  return (
    <>
      <Dialog open={open} onOpenChange={onOpenChange}>
        <DialogContent data-slot="flow-members-dialog" className="sm:max-w-[560px]">
          <DialogHeader>
            <DialogTitle>{t('flows.people.title')}</DialogTitle>
            <DialogDescription>{t('flows.people.description')}</DialogDescription>
          </DialogHeader>
          {members.isLoading ? (
            <p className="py-6 text-center text-sm text-muted-foreground">{t('flows.people.loading')}</p>
          ) : rows.length === 0 ? (
            <p className="py-6 text-center text-sm text-muted-foreground">{t('flows.people.empty')}</p>
          ) : (
            <ul className="flex max-h-[50vh] flex-col gap-2 overflow-y-auto">
              {rows.map((member) => {
                const own = member.user_id === userId
                const name = shownMemberName(member.kb_profiles) ?? t('flows.people.unknown')
                const username = member.kb_profiles?.username
                return (
                  <li
                    key={member.id}
                    data-slot="flow-member-row"
                    className="flex items-center gap-3 rounded-md border px-3 py-2"
                  >
                    <MemberAvatar profile={member.kb_profiles} size="lg" />
                    <div className="min-w-0 flex-1">
                      <p className="truncate text-sm font-medium">
                        <bdi>{name}</bdi>
                        {own ? (
                          <span className="ms-1 text-muted-foreground">{t('flows.people.you')}</span>
                        ) : null}
                      </p>
                      {username ? (
                        <p className="truncate text-xs text-muted-foreground" dir="ltr">
                          @{username}
                        </p>
                      ) : null}
                    </div>
                    {canManageMember(member, rows, userId) ? (
                      <Select
                        value={member.role}
                        disabled={updateRole.isPending}
                        onValueChange={(role) => changeRole(member, role as FlowRole)}
                      >
                        <SelectTrigger
                          className="w-[120px]"
                          aria-label={t('flows.people.changeRole', { name })}
                        >
                          <SelectValue />
                        </SelectTrigger>
                        <SelectContent>
                          {roles.map((role) => (
                            <SelectItem key={role} value={role}>
                              {t(`flows.people.roles.${role}`)}
                            </SelectItem>
                          ))}
                        </SelectContent>
                      </Select>
                    ) : (
                      <Badge variant={BADGE[member.role]}>{t(`flows.people.roles.${member.role}`)}</Badge>
                    )}
                    {canManageMember(member, rows, userId) ? (
                      <Button
                        type="button"
                        variant="ghost"
                        size="icon"
                        className="text-destructive hover:text-destructive"
                        disabled={remove.isPending}
                        aria-label={t('flows.people.removeMember', { name })}
                        onClick={() => setRemoving(member)}
                      >
                        <HugeiconsIcon icon={Delete02Icon} />
                      </Button>
                    ) : null}
                  </li>
                )
              })}
            </ul>
          )}
          <DialogFooter>
            {manager ? (
              <Button type="button" variant="outline" onClick={() => setAdding(true)}>
                <HugeiconsIcon icon={UserAdd01Icon} />
                {t('flows.people.addMember')}
              </Button>
            ) : null}
            <Button type="button" onClick={() => onOpenChange(false)}>
              {t('common.close')}
            </Button>
          </DialogFooter>
        </DialogContent>
      </Dialog>
      <AlertDialog open={removing !== null} onOpenChange={(next) => (next ? null : setRemoving(null))}>
        <AlertDialogContent>
          <AlertDialogHeader>
            <AlertDialogTitle>{t('flows.people.removeTitle')}</AlertDialogTitle>
            <AlertDialogDescription>
              <Trans
                i18nKey="flows.people.removeText"
                values={{
                  name:
                    removing?.kb_profiles?.full_name ||
                    removing?.kb_profiles?.username ||
                    t('flows.people.removeFallbackName'),
                }}
                components={{ bold: <strong /> }}
              />
            </AlertDialogDescription>
          </AlertDialogHeader>
          <AlertDialogFooter>
            <AlertDialogCancel>{t('common.cancel')}</AlertDialogCancel>
            <Button type="button" variant="destructive" disabled={remove.isPending} onClick={confirmRemove}>
              {remove.isPending ? t('flows.people.removing') : t('flows.people.remove')}
            </Button>
          </AlertDialogFooter>
        </AlertDialogContent>
      </AlertDialog>
      <AddFlowMemberDialog
        flowId={flowId}
        existingMemberIds={rows.map((member) => member.user_id)}
        roles={roles}
        open={adding}
        onOpenChange={setAdding}
      />
    </>
  )
}
