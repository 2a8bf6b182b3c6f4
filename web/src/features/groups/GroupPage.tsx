import { ArrowLeft01Icon, AtIcon, Delete02Icon, UserGroupIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useNavigate, useParams } from '@tanstack/react-router'
import { useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { getFlowIcon } from '@/components/flow-icons/flow-icons'
import {
  AlertDialog,
  AlertDialogAction,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
} from '@/components/ui/alert-dialog'
import { Button } from '@/components/ui/button'
import { Card, CardAction, CardContent, CardHeader, CardTitle } from '@/components/ui/card'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import { errorMessage } from '@/lib/error-message'
import { getInitials } from '@/lib/initials'
import { useWorkspaceStore } from '@/stores/workspace'
import { AddGroupMembersDialog } from './AddGroupMembersDialog'
import { EditGroupDialog } from './EditGroupDialog'
import { useGroup, useGroupMembers, useIsGroupManager } from './group-hooks'
import { useDeleteGroup, useRemoveGroupMember } from './group-mutations'
import { NO_GROUP_COLOR, type Group, type GroupMember } from './group-types'

function useBackToWorkspace() {
  const navigate = useNavigate()
  const slug = useWorkspaceStore((state) => state.getCurrentWorkspace()?.slug ?? '')
  return () => void navigate({ to: '/$workspaceSlug', params: { workspaceSlug: slug } })
}

function shownName(member: GroupMember, unknownUser: string): string {
  return member.kb_profiles?.full_name || member.kb_profiles?.username || unknownUser
}

function MemberRow({
  member,
  manager,
  onRemove,
}: {
  member: GroupMember
  manager: boolean
  onRemove: (member: GroupMember) => void
}) {
  const { t } = useTranslation()
  const name = shownName(member, t('groups.unknownUser'))
  const username = member.kb_profiles?.username
  return (
    <li data-slot="group-member" className="flex items-center gap-3 rounded-md border p-3">
      <UserAvatar
        userId={member.user_id}
        src={member.kb_profiles?.avatar_url}
        fallback={getInitials(name)}
        size="lg"
      />
      <div className="flex min-w-0 flex-1 flex-col">
        <bdi className="truncate font-medium">{name}</bdi>
        {username ? (
          <span className="flex items-center gap-1 text-xs text-muted-foreground" dir="ltr">
            <HugeiconsIcon icon={AtIcon} className="size-3" />
            {username}
          </span>
        ) : null}
      </div>
      {manager ? (
        <Button
          variant="ghost"
          size="sm"
          className="text-destructive hover:text-destructive"
          aria-label={t('groups.page.removeMember', { name })}
          onClick={() => onRemove(member)}
        >
          <HugeiconsIcon icon={Delete02Icon} />
        </Button>
      ) : null}
    </li>
  )
}

function GroupHeader({
  group,
  manager,
  onEdit,
  onDelete,
}: {
  group: Group
  manager: boolean
  onEdit: () => void
  onDelete: () => void
}) {
  const { t } = useTranslation()
  const back = useBackToWorkspace()
  return (
    <header className="flex items-center gap-3 border-b px-6 py-4">
      <Button variant="ghost" size="icon" aria-label={t('groups.page.back')} onClick={back}>
        <HugeiconsIcon icon={ArrowLeft01Icon} className="rtl:rotate-180" />
      </Button>
      <span
        data-slot="group-colour"
        className="flex size-10 shrink-0 items-center justify-center rounded-full text-white"
        style={{ backgroundColor: group.color ?? NO_GROUP_COLOR }}
      >
        <HugeiconsIcon icon={getFlowIcon(group.icon)} size={20} />
      </span>
      <div className="flex min-w-0 flex-1 flex-col">
        <h1 dir="auto" className="truncate text-xl font-semibold">
          {group.name}
        </h1>
        {group.description ? (
          <p dir="auto" className="text-sm text-muted-foreground">
            {group.description}
          </p>
        ) : null}
      </div>
      {manager ? (
        <div className="flex gap-2">
          <Button variant="outline" size="sm" onClick={onEdit}>
            {t('groups.page.edit')}
          </Button>
          <Button
            variant="outline"
            size="sm"
            className="text-destructive hover:text-destructive"
            onClick={onDelete}
          >
            {t('groups.page.delete')}
          </Button>
        </div>
      ) : null}
    </header>
  )
}

/** A group with its members; managers edit and delete it and choose who is in it. */
export function GroupPage() {
  const { t } = useTranslation()
  const { groupId = '' } = useParams({ strict: false })
  const group = useGroup(groupId)
  const members = useGroupMembers(groupId)
  const manager = useIsGroupManager()
  const back = useBackToWorkspace()
  const deleteGroup = useDeleteGroup()
  const removeMember = useRemoveGroupMember()
  const [editing, setEditing] = useState(false)
  const [adding, setAdding] = useState(false)
  const [deleting, setDeleting] = useState(false)
  const [removing, setRemoving] = useState<GroupMember | null>(null)

  if (group.isLoading)
    return (
      <p className="flex flex-1 items-center justify-center text-muted-foreground">
        {t('groups.page.loading')}
      </p>
    )
  if (!group.data)
    return (
      <div className="flex flex-1 flex-col items-center justify-center gap-4">
        <p>{t('groups.page.notFound')}</p>
        <Button variant="outline" onClick={back}>
          <HugeiconsIcon icon={ArrowLeft01Icon} className="rtl:rotate-180" />
          {t('groups.page.backToWorkspace')}
        </Button>
      </div>
    )

  const current = group.data
  const list = members.data ?? []
  const removingName = removing ? shownName(removing, t('groups.unknownUser')) : ''

  const confirmDelete = () =>
    deleteGroup.mutate(current.id, {
      onSuccess: () => {
        toast.success(t('groups.page.deleted'), {
          description: t('groups.page.deletedDescription', { name: current.name }),
        })
        back()
      },
      onError: (error) =>
        toast.error(t('groups.page.deleteFailed'), {
          description: errorMessage(error) || t('groups.page.anError'),
        }),
      onSettled: () => setDeleting(false),
    })

  const confirmRemove = () => {
    if (!removing) return
    const name = removingName
    removeMember.mutate(
      { groupId: current.id, userId: removing.user_id },
      {
        onSuccess: () =>
          toast.success(t('groups.page.removed'), {
            description: t('groups.page.removedDescription', { name }),
          }),
        onError: (error) =>
          toast.error(t('groups.page.removeFailed'), {
            description: errorMessage(error) || t('groups.page.anError'),
          }),
        onSettled: () => setRemoving(null),
      },
    )
  }

  return (
    <div data-slot="group-page" className="flex flex-1 flex-col">
      <GroupHeader
        group={current}
        manager={manager}
        onEdit={() => setEditing(true)}
        onDelete={() => setDeleting(true)}
      />
      <div className="p-6">
        <Card>
          <CardHeader>
            <CardTitle>{t('groups.page.members', { count: list.length })}</CardTitle>
            {manager ? (
              <CardAction>
                <Button size="sm" onClick={() => setAdding(true)}>
                  {t('groups.page.addMember')}
                </Button>
              </CardAction>
            ) : null}
          </CardHeader>
          <CardContent>
            {members.isLoading ? (
              <p className="text-muted-foreground">{t('groups.page.loadingMembers')}</p>
            ) : list.length === 0 ? (
              <div className="flex flex-col items-center gap-3 py-8 text-center">
                <HugeiconsIcon icon={UserGroupIcon} className="size-12 text-muted-foreground" />
                <p className="text-muted-foreground">{t('groups.page.noMembers')}</p>
                {manager ? (
                  <Button variant="outline" onClick={() => setAdding(true)}>
                    {t('groups.page.addFirst')}
                  </Button>
                ) : null}
              </div>
            ) : (
              <ul className="flex flex-col gap-2">
                {list.map((member) => (
                  <MemberRow key={member.id} member={member} manager={manager} onRemove={setRemoving} />
                ))}
              </ul>
            )}
          </CardContent>
        </Card>
      </div>
      {manager ? (
        <>
          <EditGroupDialog open={editing} onOpenChange={setEditing} group={current} />
          <AddGroupMembersDialog
            open={adding}
            onOpenChange={setAdding}
            groupId={current.id}
            existingMemberIds={list.map((member) => member.user_id)}
          />
        </>
      ) : null}
      <AlertDialog open={deleting} onOpenChange={setDeleting}>
        <AlertDialogContent>
          <AlertDialogHeader>
            <AlertDialogTitle>{t('groups.page.deleteTitle')}</AlertDialogTitle>
            <AlertDialogDescription>
              {t('groups.page.deleteText', { name: current.name })}
            </AlertDialogDescription>
          </AlertDialogHeader>
          <AlertDialogFooter>
            <AlertDialogCancel>{t('common.cancel')}</AlertDialogCancel>
            <AlertDialogAction variant="destructive" onClick={confirmDelete}>
              {t('common.delete')}
            </AlertDialogAction>
          </AlertDialogFooter>
        </AlertDialogContent>
      </AlertDialog>
      <AlertDialog open={removing !== null} onOpenChange={(open) => (open ? null : setRemoving(null))}>
        <AlertDialogContent>
          <AlertDialogHeader>
            <AlertDialogTitle>{t('groups.page.removeTitle')}</AlertDialogTitle>
            <AlertDialogDescription>
              {t('groups.page.removeText', { name: removingName })}
            </AlertDialogDescription>
          </AlertDialogHeader>
          <AlertDialogFooter>
            <AlertDialogCancel>{t('common.cancel')}</AlertDialogCancel>
            <AlertDialogAction variant="destructive" onClick={confirmRemove}>
              {t('common.remove')}
            </AlertDialogAction>
          </AlertDialogFooter>
        </AlertDialogContent>
      </AlertDialog>
    </div>
  )
}
