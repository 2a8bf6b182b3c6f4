import { DangerIcon, Settings01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { Link, Outlet, useRouterState } from '@tanstack/react-router'
import { useTranslation } from 'react-i18next'
import { cn } from '@/lib/utils'
import { useWorkspaceStore } from '@/stores/workspace'
import { isManager } from './is-manager'

const TABS = [
  { segment: 'general', label: 'workspaceSettings.general', icon: Settings01Icon, danger: false },
  { segment: 'danger', label: 'workspaceSettings.danger', icon: DangerIcon, danger: true },
] as const

/** The settings area of a team workspace, for its owners and admins only. */
export function SettingsLayout() {
  const { t } = useTranslation()
  const workspace = useWorkspaceStore((state) => state.getCurrentWorkspace())
  const pathname = useRouterState({ select: (state) => state.location.pathname })
  if (!workspace || workspace.is_personal) return null
  if (!isManager(workspace.role)) {
    return (
      <div className="flex min-h-[400px] flex-1 items-center justify-center p-6">
        <p className="text-muted-foreground">{t('workspaceSettings.noPermission')}</p>
      </div>
    )
  }
  return (
    <div className="flex min-h-0 flex-1 flex-col">
      <header className="sticky top-0 z-10 border-b bg-background px-6 pt-6">
        <h1 className="text-2xl font-semibold">{t('workspaceSettings.title')}</h1>
        <p className="text-sm text-muted-foreground">{workspace.name}</p>
        <nav aria-label={t('workspaceSettings.navigation')} className="mt-4 flex gap-6">
          {TABS.map((tab) => {
            const active = pathname.replace(/\/$/, '').endsWith(`/settings/${tab.segment}`)
            return (
              <Link
                key={tab.segment}
                to={`/$workspaceSlug/settings/${tab.segment}`}
                params={{ workspaceSlug: workspace.slug }}
                aria-current={active ? 'page' : undefined}
                className={cn(
                  'relative flex items-center gap-2 pb-3 text-sm font-medium transition-colors',
                  tab.danger ? 'text-destructive' : active ? 'text-foreground' : 'text-muted-foreground',
                )}
              >
                <HugeiconsIcon icon={tab.icon} className="size-4" />
                {t(tab.label)}
                {active ? (
                  <span
                    className={cn(
                      'absolute inset-x-0 bottom-0 h-0.5 rounded-full',
                      tab.danger ? 'bg-destructive' : 'bg-primary',
                    )}
                  />
                ) : null}
              </Link>
            )
          })}
        </nav>
      </header>
      <div className="min-h-0 flex-1 overflow-auto">
        <Outlet />
      </div>
    </div>
  )
}
