import { Link01Icon, UserMultipleIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { Link, Outlet, useLocation } from '@tanstack/react-router'
import { motion } from 'motion/react'
import { useTranslation } from 'react-i18next'
import { cn } from '@/lib/utils'
import { useWorkspaceStore } from '@/stores/workspace'

export const MEMBERS_TABS = [
  { segment: 'list', icon: UserMultipleIcon },
  { segment: 'invites', icon: Link01Icon },
] as const

/** The members area of a team workspace: a header with its tabs over the child page. */
export function MembersLayout() {
  const { t } = useTranslation()
  const workspace = useWorkspaceStore((state) => state.getCurrentWorkspace())
  const pathname = useLocation({ select: (location) => location.pathname })
  if (!workspace || workspace.is_personal) return null
  return (
    <div data-slot="members-layout" className="flex min-h-0 flex-1 flex-col">
      <header className="sticky top-0 z-10 border-b bg-background/95 px-6 pt-4 backdrop-blur">
        <h1 className="text-2xl font-semibold">{t('members.title')}</h1>
        <p className="text-sm text-muted-foreground">
          <bdi>{workspace.name}</bdi>
        </p>
        <nav aria-label={t('members.navigation')} className="mt-3 flex gap-1">
          {MEMBERS_TABS.map((tab) => {
            const active = pathname.startsWith(`/${workspace.slug}/members/${tab.segment}`)
            return (
              <Link
                key={tab.segment}
                to={`/$workspaceSlug/members/${tab.segment}`}
                params={{ workspaceSlug: workspace.slug }}
                data-active={active}
                className={cn(
                  'relative flex items-center gap-2 px-3 py-2 text-sm font-medium text-muted-foreground hover:text-foreground',
                  active && 'text-foreground',
                )}
              >
                <HugeiconsIcon icon={tab.icon} className="size-4" />
                {t(`members.tabs.${tab.segment}`)}
                {active ? (
                  <motion.span
                    layoutId="members-tab-indicator"
                    transition={{ type: 'spring', stiffness: 500, damping: 30 }}
                    className="absolute inset-x-0 -bottom-px h-0.5 bg-primary"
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
