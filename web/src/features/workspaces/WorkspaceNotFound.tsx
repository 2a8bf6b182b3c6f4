import { Link } from '@tanstack/react-router'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { Empty, EmptyContent, EmptyDescription, EmptyHeader, EmptyTitle } from '@/components/ui/empty'
import type { Workspace } from '@/entities/workspace/workspace'

/** An address naming no workspace of the user's, with the way back to one that is. */
export function WorkspaceNotFound({ home }: { home: Workspace | null }) {
  const { t } = useTranslation()
  return (
    <Empty data-slot="workspace-not-found" className="m-6">
      <EmptyHeader>
        <EmptyTitle>{t('workspace.notFound')}</EmptyTitle>
        <EmptyDescription>{t('workspace.notFoundDescription')}</EmptyDescription>
      </EmptyHeader>
      {home ? (
        <EmptyContent>
          <Button asChild>
            <Link to="/$workspaceSlug" params={{ workspaceSlug: home.slug }}>
              {t('workspace.goHome')}
            </Link>
          </Button>
        </EmptyContent>
      ) : null}
    </Empty>
  )
}
