import { Shield01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { Link, Outlet, useLocation } from '@tanstack/react-router'
import { motion } from 'motion/react'
import { useTranslation } from 'react-i18next'
import { Spinner } from '@/components/ui/spinner'
import { useIsSuperAdmin } from '@/entities/super-admin/use-is-super-admin'
import { cn } from '@/lib/utils'
import { ADMIN_TABS } from './admin-tabs'

function AccessDenied() {
  const { t } = useTranslation()
  return (
    <div className="flex min-h-[400px] flex-col items-center justify-center gap-3 text-center">
      <HugeiconsIcon icon={Shield01Icon} className="size-12 text-muted-foreground" />
      <h1 className="text-xl font-semibold">{t('admin.accessDenied')}</h1>
      <p className="text-muted-foreground">{t('admin.noPermission')}</p>
    </div>
  )
}

/** The "/admin" frame: shown to super admins only, with a tab per administration page. */
export function AdminLayout() {
  const { t } = useTranslation()
  const status = useIsSuperAdmin()
  const pathname = useLocation({ select: (location) => location.pathname })
  if (status.isPending && status.fetchStatus !== 'idle')
    return (
      <div className="flex min-h-[400px] items-center justify-center">
        <Spinner size="lg" />
      </div>
    )
  if (status.data !== true) return <AccessDenied />
  return (
    <div className="flex h-full flex-col">
      <header className="sticky top-0 z-10 border-b bg-background/80 backdrop-blur">
        <div className="flex items-center gap-3 px-8 pt-6 pb-4">
          <HugeiconsIcon icon={Shield01Icon} className="size-6 text-primary" />
          <div>
            <h1 className="text-2xl font-semibold">{t('admin.title')}</h1>
            <p className="text-sm text-muted-foreground">{t('admin.subtitle')}</p>
          </div>
        </div>
        <nav aria-label={t('admin.navigation')} className="flex gap-1 overflow-x-auto px-8">
          {ADMIN_TABS.map((tab) => {
            const to = `/admin/${tab.path}`
            const active = pathname.startsWith(to)
            return (
              <Link
                key={tab.path}
                to={to}
                data-active={active}
                className={cn(
                  'relative flex shrink-0 items-center gap-2 px-3 py-2 text-sm',
                  active ? 'text-foreground' : 'text-muted-foreground hover:text-foreground',
                )}
              >
                <HugeiconsIcon icon={tab.icon} className="size-4" />
                {t(tab.labelKey)}
                {active ? (
                  <motion.span
                    layoutId="admin-tab-indicator"
                    transition={{ type: 'spring', stiffness: 500, damping: 30 }}
                    className="absolute inset-x-0 -bottom-px h-0.5 bg-primary"
                  />
                ) : null}
              </Link>
            )
          })}
        </nav>
      </header>
      <div className="flex-1 overflow-auto px-8 py-6">
        <Outlet />
      </div>
    </div>
  )
}
