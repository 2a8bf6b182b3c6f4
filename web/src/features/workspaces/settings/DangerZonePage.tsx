import { useNavigate } from '@tanstack/react-router'
import { useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from '@/components/ui/select'
import { useWorkspaceMembers } from '@/entities/workspace/workspace-members'
import {
  useDeleteWorkspace,
  useLeaveWorkspace,
  useTransferOwnership,
} from '@/features/workspaces/workspace-mutations'
import { useUserId } from '@/stores/signed-in-user'
import { useWorkspaceStore } from '@/stores/workspace'
import { ConfirmAction } from './ConfirmAction'
import { dangerZoneSections } from './danger-zone-sections'
import { settingsFailure } from './settings-failure'

function Section({ title, text, children }: { title: string; text: string; children?: React.ReactNode }) {
  return (
    <section className="flex flex-col gap-4 rounded-lg border border-destructive/30 p-4 sm:flex-row sm:items-center sm:justify-between">
      <div>
        <h3 className="font-medium">{title}</h3>
        <p className="text-sm text-muted-foreground">{text}</p>
      </div>
      <div className="flex shrink-0 items-center gap-2">{children}</div>
    </section>
  )
}

export function DangerZonePage() {
  const { t } = useTranslation()
  const navigate = useNavigate()
  const userId = useUserId()
  const workspace = useWorkspaceStore((state) => state.getCurrentWorkspace())
  const members = useWorkspaceMembers(workspace?.id)
  const transfer = useTransferOwnership()
  const leave = useLeaveWorkspace()
  const remove = useDeleteWorkspace()
  const [newOwner, setNewOwner] = useState('')

  if (!workspace) return null
  const others = (members.data ?? []).filter((member) => member.user_id !== userId)
  const sections = dangerZoneSections(
    workspace.role,
    others.map((member) => member.role),
  )
  const failed = (title: string) => (error: Error) =>
    toast.error(title, { description: settingsFailure(error) })

  return (
    <div className="mx-auto w-full max-w-2xl space-y-6 p-6" data-slot="danger-zone">
      <div>
        <h2 className="text-xl font-semibold text-destructive">{t('workspaceSettings.dangerTitle')}</h2>
        <p className="text-sm text-muted-foreground">{t('workspaceSettings.dangerDescription')}</p>
      </div>

      {sections.transfer ? (
        <Section
          title={t('workspaceSettings.transferOwnership')}
          text={t('workspaceSettings.transferOwnershipDescription')}
        >
          <Select value={newOwner} onValueChange={setNewOwner}>
            <SelectTrigger className="w-48" aria-label={t('workspaceSettings.selectMember')}>
              <SelectValue placeholder={t('workspaceSettings.selectMember')} />
            </SelectTrigger>
            <SelectContent>
              {others.map((member) => (
                <SelectItem key={member.user_id} value={member.user_id}>
                  {member.kb_profiles?.full_name ||
                    member.kb_profiles?.username ||
                    t('workspaceSettings.unknownMember')}
                </SelectItem>
              ))}
            </SelectContent>
          </Select>
          <ConfirmAction
            label={t('workspaceSettings.transfer')}
            title={t('workspaceSettings.transferOwnershipConfirm')}
            description={t('workspaceSettings.transferOwnershipConfirmDescription')}
            confirm={t('workspaceSettings.transfer')}
            busy={transfer.isPending}
            disabled={!newOwner}
            onConfirm={() =>
              transfer.mutate(
                { workspaceId: workspace.id, newOwnerId: newOwner },
                { onSuccess: () => setNewOwner(''), onError: failed(t('workspaceSettings.transferFailed')) },
              )
            }
          />
        </Section>
      ) : null}

      {sections.leave ? (
        <Section
          title={t('workspaceSettings.leaveWorkspace')}
          text={t('workspaceSettings.leaveWorkspaceDescription')}
        >
          <ConfirmAction
            label={t('workspaceSettings.leaveWorkspace')}
            title={t('workspaceSettings.leaveWorkspaceConfirm')}
            description={t('workspaceSettings.leaveWorkspaceConfirmDescription')}
            confirm={t('workspaceSettings.leave')}
            busy={leave.isPending}
            onConfirm={() =>
              leave
                .mutateAsync(workspace.id)
                .then(() => navigate({ to: '/' }), failed(t('workspaceSettings.leaveFailed')))
            }
          />
        </Section>
      ) : null}

      {sections.cannotLeave ? (
        <section className="rounded-lg border border-amber-500/40 bg-amber-500/10 p-4">
          <h3 className="font-medium text-amber-700 dark:text-amber-400">
            {t('workspaceSettings.cannotLeaveWorkspace')}
          </h3>
          <p className="text-sm text-muted-foreground">
            {t('workspaceSettings.cannotLeaveWorkspaceDescription')}
          </p>
        </section>
      ) : null}

      {sections.delete ? (
        <Section
          title={t('workspaceSettings.deleteWorkspace')}
          text={t('workspaceSettings.deleteWorkspaceDescription')}
        >
          <ConfirmAction
            label={t('workspaceSettings.deleteWorkspace')}
            title={t('workspaceSettings.deleteWorkspaceConfirm')}
            description={t('workspaceSettings.deleteWorkspaceConfirmDescription', { name: workspace.name })}
            confirm={t('common.delete')}
            busy={remove.isPending}
            onConfirm={() =>
              remove
                .mutateAsync(workspace.id)
                .then(() => navigate({ to: '/' }), failed(t('workspaceSettings.deleteFailed')))
            }
          />
        </Section>
      ) : null}
    </div>
  )
}
