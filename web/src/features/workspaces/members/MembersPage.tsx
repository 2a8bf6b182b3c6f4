import { Mail01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useRef, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { useWorkspaceMembers, type WorkspaceMember } from '@/entities/workspace/workspace-members'
import { useRemoveMember, useUpdateMemberRole } from '@/features/workspaces/workspace-mutations'
import { useUserId } from '@/stores/signed-in-user'
import { useWorkspaceStore } from '@/stores/workspace'
import { ConfirmDialog } from './ConfirmDialog'
import { InviteByEmailDialog } from './InviteByEmailDialog'
import { refusalText } from './invitation-refusals'
import { JoinRequestsSection } from './JoinRequestsSection'
import { canManageMember, isManagerRole } from './member-rights'
import { MemberRow } from './MemberRow'
import { useWorkspaceEmailInvites, useWorkspaceJoinRequests } from './members-queries'
import { PendingEmailInvitesSection } from './PendingEmailInvitesSection'
import { RowsNearWindow } from './RowsNearWindow'

const MEMBER_ROW_ESTIMATE = 66

/** The members of a team workspace; owners and admins also manage roles, requests and invitations. */
export function MembersPage() {
  const { t } = useTranslation()
  const workspace = useWorkspaceStore((state) => state.getCurrentWorkspace())
  const userId = useUserId()
  const workspaceId = workspace && !workspace.is_personal ? workspace.id : null
  const manager = isManagerRole(workspace?.role)
  const members = useWorkspaceMembers(workspaceId)
  const requests = useWorkspaceJoinRequests(workspaceId, manager)
  const emailInvites = useWorkspaceEmailInvites(workspaceId, manager)
  const changeRole = useUpdateMemberRole()
  const remove = useRemoveMember()
  const [inviting, setInviting] = useState(false)
  const [removing, setRemoving] = useState<WorkspaceMember | null>(null)
  const scroller = useRef<HTMLDivElement>(null)
  if (!workspace || !workspaceId) return null

  const rows = members.data ?? []
  const failed = (title: string) => (error: Error) =>
    toast.error(title, { description: refusalText(error) || t('members.tryAgain') })
  const removingName =
    removing?.kb_profiles?.full_name || removing?.kb_profiles?.username || t('members.thisMember')
  const confirmRemove = () => {
    if (removing)
      remove.mutate({ memberId: removing.id, workspaceId }, { onError: failed(t('members.removeFailed')) })
    setRemoving(null)
  }

  return (
    <div ref={scroller} data-slot="members-page" className="h-full overflow-y-auto">
      <div className="mx-auto flex w-full max-w-3xl flex-col gap-6 p-6">
        <div className="flex items-center justify-between gap-4">
          <p className="text-sm text-muted-foreground">
            <bdi>{t('members.count', { count: rows.length, workspace: workspace.name })}</bdi>
          </p>
          {manager ? (
            <Button size="sm" onClick={() => setInviting(true)}>
              <HugeiconsIcon icon={Mail01Icon} />
              {t('members.inviteByEmail')}
            </Button>
          ) : null}
        </div>
        {members.isLoading ? (
          <div className="flex justify-center py-8">
            <Spinner />
          </div>
        ) : (
          <RowsNearWindow
            items={rows}
            getKey={(member) => member.id}
            estimateSize={MEMBER_ROW_ESTIMATE}
            scroller={scroller}
            row={(member, index, measure) => (
              <MemberRow
                key={member.id}
                ref={measure}
                index={index}
                member={member}
                own={member.user_id === userId}
                manageable={canManageMember({ userId, role: workspace.role }, member)}
                busy={{ role: changeRole.isPending, removal: remove.isPending }}
                onRoleChange={(row, role) =>
                  changeRole.mutate(
                    { memberId: row.id, role },
                    { onError: failed(t('members.roleChangeFailed')) },
                  )
                }
                onRemove={setRemoving}
              />
            )}
          />
        )}
        {manager ? (
          <JoinRequestsSection workspaceId={workspaceId} requests={requests.data ?? []} scroller={scroller} />
        ) : null}
        {manager ? (
          <PendingEmailInvitesSection
            workspaceId={workspaceId}
            invites={emailInvites.data ?? []}
            scroller={scroller}
          />
        ) : null}
        <ConfirmDialog
          open={removing !== null}
          title={t('members.removeTitle')}
          text={t('members.removeText', { name: removingName })}
          cancel={t('members.cancel')}
          confirm={t('members.remove')}
          onConfirm={confirmRemove}
          onClose={() => setRemoving(null)}
        />
        {manager ? (
          <InviteByEmailDialog
            workspaceId={workspaceId}
            workspaceName={workspace.name}
            open={inviting}
            onOpenChange={setInviting}
          />
        ) : null}
      </div>
    </div>
  )
}
