import { useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Avatar, AvatarFallback, AvatarImage } from '@/components/ui/avatar'
import { Button } from '@/components/ui/button'
import { Input } from '@/components/ui/input'
import { Label } from '@/components/ui/label'
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from '@/components/ui/select'
import { Spinner } from '@/components/ui/spinner'
import { Textarea } from '@/components/ui/textarea'
import { isStoredObjectAddress } from '@/lib/storage-address'
import { useUpdateWorkspace } from '@/features/workspaces/workspace-mutations'
import { workspaceInitials } from '@/features/workspaces/workspace-initials'
import type { Workspace } from '@/entities/workspace/workspace'
import { useWorkspaceStore } from '@/stores/workspace'
import { CURRENCY_OPTIONS, DEFAULT_CURRENCY, type CurrencyCode } from './currency-options'
import { isManager } from './is-manager'
import { settingsFailure } from './settings-failure'
import { useRemoveLogo } from './workspace-logo'
import { WorkspaceLogoDialog } from './WorkspaceLogoDialog'

export function GeneralSettingsPage() {
  const workspace = useWorkspaceStore((state) => state.getCurrentWorkspace())
  if (!workspace) return null
  // The fields start again from the stored record whenever it changes: after a save they show
  // what was saved.
  const saved = [workspace.id, workspace.name, workspace.description, workspace.currency]
  return <GeneralSettingsForm key={JSON.stringify(saved)} workspace={workspace} />
}

function GeneralSettingsForm({ workspace }: { workspace: Workspace }) {
  const { t } = useTranslation()
  const updateWorkspace = useUpdateWorkspace()
  const removeLogo = useRemoveLogo()
  const savedName = workspace.name
  const savedDescription = workspace.description ?? ''
  const savedCurrency = workspace.currency ?? DEFAULT_CURRENCY
  const [name, setName] = useState(savedName)
  const [description, setDescription] = useState(savedDescription)
  const [currency, setCurrency] = useState<CurrencyCode>(savedCurrency)
  const [logoOpen, setLogoOpen] = useState(false)

  const manager = isManager(workspace.role)
  const saving = updateWorkspace.isPending
  const logo =
    workspace.logo_url && isStoredObjectAddress(workspace.logo_url, 'avatars') ? workspace.logo_url : null
  const setStoredLogo = (logoUrl: string | null) =>
    useWorkspaceStore.getState().updateWorkspace(workspace.id, { logo_url: logoUrl })
  const changed = name !== savedName || description !== savedDescription || currency !== savedCurrency

  const save = () =>
    updateWorkspace.mutate(
      { workspaceId: workspace.id, updates: { name, description: description || null, currency } },
      {
        onError: (error) =>
          toast.error(t('workspaceSettings.saveFailed'), { description: settingsFailure(error) }),
      },
    )

  const dropLogo = () =>
    removeLogo.mutate(
      { workspaceId: workspace.id, previous: workspace.logo_url },
      {
        onSuccess: ({ oldFileKept }) => {
          setStoredLogo(null)
          if (!oldFileKept) {
            toast.success(t('workspaceSettings.logoRemoved'))
            return
          }
          console.error('Delete error:', oldFileKept)
          toast.error(t('workspaceSettings.logoFileNotRemoved'), {
            description: settingsFailure(oldFileKept),
          })
        },
        onError: (error) => {
          console.error('Update error:', error)
          toast.error(t('workspaceSettings.logoRemoveFailed'), { description: settingsFailure(error) })
        },
      },
    )

  return (
    <div className="mx-auto w-full max-w-2xl space-y-8 p-6" data-slot="general-settings">
      <div>
        <h2 className="text-xl font-semibold">{t('workspaceSettings.generalTitle')}</h2>
        <p className="text-sm text-muted-foreground">{t('workspaceSettings.generalDescription')}</p>
      </div>

      {workspace.is_personal ? null : (
        <div className="space-y-3">
          <Label>{t('workspaceSettings.logo')}</Label>
          <div className="flex items-center gap-4">
            <Avatar className="size-16 rounded-lg" data-testid="workspace-logo">
              {logo ? <AvatarImage src={logo} alt="" /> : null}
              <AvatarFallback className="rounded-lg bg-muted text-lg font-semibold">
                {workspaceInitials(workspace.name)}
              </AvatarFallback>
            </Avatar>
            <div className="flex flex-wrap gap-2">
              <Button type="button" variant="outline" disabled={!manager} onClick={() => setLogoOpen(true)}>
                {t(logo ? 'workspaceSettings.changeLogo' : 'workspaceSettings.uploadLogo')}
              </Button>
              {logo ? (
                <Button
                  type="button"
                  variant="ghost"
                  className="text-destructive hover:text-destructive"
                  disabled={!manager || removeLogo.isPending}
                  onClick={dropLogo}
                >
                  {removeLogo.isPending ? <Spinner size="sm" /> : null}
                  {t('workspaceSettings.removeLogo')}
                </Button>
              ) : null}
            </div>
          </div>
          <p className="text-xs text-muted-foreground">{t('workspaceSettings.logoHint')}</p>
          <WorkspaceLogoDialog
            open={logoOpen}
            onOpenChange={setLogoOpen}
            workspaceId={workspace.id}
            onSuccess={setStoredLogo}
          />
        </div>
      )}

      <div className="space-y-2">
        <Label htmlFor="workspace-name">{t('workspaceSettings.name')}</Label>
        <Input id="workspace-name" value={name} disabled={saving} onChange={(e) => setName(e.target.value)} />
      </div>
      <div className="space-y-2">
        <Label htmlFor="workspace-description">{t('workspaceSettings.descriptionLabel')}</Label>
        <Textarea
          id="workspace-description"
          rows={3}
          value={description}
          placeholder={t('workspaceSettings.descriptionPlaceholder')}
          disabled={saving}
          onChange={(e) => setDescription(e.target.value)}
        />
      </div>
      <div className="space-y-2">
        <Label htmlFor="workspace-currency">{t('workspaceSettings.currency')}</Label>
        <Select
          value={currency}
          onValueChange={(value) => setCurrency(value as CurrencyCode)}
          disabled={saving || !manager}
        >
          <SelectTrigger id="workspace-currency" className="w-full">
            <SelectValue placeholder={t('workspaceSettings.selectCurrency')} />
          </SelectTrigger>
          <SelectContent>
            {CURRENCY_OPTIONS.map((option) => (
              <SelectItem key={option.value} value={option.value}>
                {option.label}
              </SelectItem>
            ))}
          </SelectContent>
        </Select>
        <p className="text-xs text-muted-foreground">{t('workspaceSettings.currencyHint')}</p>
      </div>
      <Button type="button" disabled={!changed || saving} onClick={save}>
        {saving ? <Spinner size="sm" light /> : null}
        {t('workspaceSettings.saveChanges')}
      </Button>
    </div>
  )
}
