import {
  ArrowLeft01Icon,
  ArrowRight01Icon,
  Delete02Icon,
  MoreHorizontalIcon,
  Search01Icon,
} from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState } from 'react'
import { useTranslation } from 'react-i18next'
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
import { Avatar, AvatarFallback, AvatarImage } from '@/components/ui/avatar'
import { Button } from '@/components/ui/button'
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuTrigger,
} from '@/components/ui/dropdown-menu'
import { Input } from '@/components/ui/input'
import { Spinner } from '@/components/ui/spinner'
import { Switch } from '@/components/ui/switch'
import { Table, TableBody, TableCell, TableHead, TableHeader, TableRow } from '@/components/ui/table'
import { useDebouncedValue } from '@/lib/use-debounced-value'
import { cn } from '@/lib/utils'
import { useUserId } from '@/stores/signed-in-user'
import {
  adminPageCount,
  adminUserInitials,
  formatLoggedSeconds,
  pageInRange,
  sortAdminRows,
} from './admin-format'
import { useDeleteUserAdmin, useSetSuperAdminStatus } from './admin-mutations'
import { useAdminUsers, useAdminUsersCount } from './admin-queries'
import type { AdminUserRow } from './admin-types'

interface DeleteTarget {
  id: string
  name: string
}

const SEARCH_DELAY_MS = 300

function UserRow({
  row,
  own,
  statusBusy,
  onToggle,
  onDelete,
}: {
  row: AdminUserRow
  own: boolean
  statusBusy: boolean
  onToggle: () => void
  onDelete: () => void
}) {
  const { t } = useTranslation()
  const name = row.full_name || t('admin.users.unnamed')
  return (
    <TableRow data-user-id={row.id}>
      <TableCell>
        <div className="flex items-center gap-3">
          <Avatar className="size-8">
            {row.avatar_url ? <AvatarImage src={row.avatar_url} alt="" /> : null}
            <AvatarFallback>{adminUserInitials(row)}</AvatarFallback>
          </Avatar>
          <span dir="auto" className={own ? 'font-semibold' : 'font-medium'}>
            {name}
          </span>
        </div>
      </TableCell>
      <TableCell>
        {row.username ? (
          <span dir="auto" className="text-muted-foreground">
            @{row.username}
          </span>
        ) : (
          <span className="text-muted-foreground/50">—</span>
        )}
      </TableCell>
      <TableCell dir="auto">{row.email ?? '—'}</TableCell>
      <TableCell className="text-end">{row.workspace_count}</TableCell>
      <TableCell className="text-end">{formatLoggedSeconds(row.total_time_logged)}</TableCell>
      <TableCell className="text-center">
        <Switch
          checked={row.is_super_admin}
          aria-label={
            row.is_super_admin ? t('admin.users.removeSuperAdmin') : t('admin.users.makeSuperAdmin')
          }
          disabled={own || statusBusy}
          onCheckedChange={onToggle}
        />
      </TableCell>
      <TableCell className="text-center">
        <DropdownMenu>
          <DropdownMenuTrigger asChild>
            <Button
              variant="ghost"
              size="icon"
              className="size-8"
              aria-label={t('admin.users.actionsFor', { name })}
            >
              <HugeiconsIcon icon={MoreHorizontalIcon} className="size-4" />
            </Button>
          </DropdownMenuTrigger>
          <DropdownMenuContent align="end">
            {own ? null : (
              <DropdownMenuItem variant="destructive" onSelect={onDelete}>
                <HugeiconsIcon icon={Delete02Icon} />
                {t('admin.users.deleteUser')}
              </DropdownMenuItem>
            )}
          </DropdownMenuContent>
        </DropdownMenu>
      </TableCell>
    </TableRow>
  )
}

export function AdminUsersPage() {
  const { t } = useTranslation()
  const ownId = useUserId()
  const [searchText, setSearchText] = useState('')
  // A page belongs to the search it was chosen in: a new search starts at page 1 once it is sent,
  // so typing asks for nothing until the search settles.
  const [paging, setPaging] = useState<{ search: string | undefined; page: number }>({
    search: undefined,
    page: 1,
  })
  const [deleteTarget, setDeleteTarget] = useState<DeleteTarget | null>(null)
  const search = useDebouncedValue(searchText, SEARCH_DELAY_MS).trim() || undefined
  const requestedPage = paging.search === search ? paging.page : 1
  const setPage = (page: number) => setPaging({ search, page })
  const count = useAdminUsersCount(search)
  // Deletions can leave the page past the end: it follows the count back into range.
  const page = pageInRange(requestedPage, count.data)
  const rows = useAdminUsers(page, search)
  const pages = adminPageCount(count.data)
  const setStatus = useSetSuperAdminStatus()
  const deleteUser = useDeleteUserAdmin()
  const columns = 7

  const confirmDelete = () => {
    if (!deleteTarget) return
    deleteUser.mutate(deleteTarget.id)
    setDeleteTarget(null)
  }

  return (
    <div className="space-y-4">
      <div className="flex items-center gap-4">
        <div className="relative w-full max-w-md">
          <HugeiconsIcon
            icon={Search01Icon}
            className="pointer-events-none absolute start-3 top-1/2 size-4 -translate-y-1/2 text-muted-foreground"
          />
          <Input
            type="search"
            value={searchText}
            onChange={(event) => setSearchText(event.target.value)}
            placeholder={t('admin.users.searchPlaceholder')}
            aria-label={t('admin.users.searchPlaceholder')}
            className="ps-9"
          />
        </div>
        {count.data !== undefined ? (
          <span className="text-sm text-muted-foreground" data-slot="users-count">
            {t('admin.users.count', { count: count.data })}
          </span>
        ) : null}
      </div>
      {rows.isPending && rows.fetchStatus !== 'idle' ? (
        <div className="flex h-[400px] items-center justify-center">
          <Spinner size="lg" />
        </div>
      ) : (
        <div className="rounded-md border">
          <Table>
            <TableHeader>
              <TableRow>
                <TableHead>{t('admin.users.user')}</TableHead>
                <TableHead>{t('admin.users.username')}</TableHead>
                <TableHead>{t('admin.users.email')}</TableHead>
                <TableHead className="text-end">{t('admin.users.workspaces')}</TableHead>
                <TableHead className="text-end">{t('admin.users.timeLogged')}</TableHead>
                <TableHead className="text-center">{t('admin.users.superAdmin')}</TableHead>
                <TableHead className="text-center">{t('admin.users.actions')}</TableHead>
              </TableRow>
            </TableHeader>
            <TableBody>
              {rows.data?.length ? (
                sortAdminRows(rows.data).map((row) => (
                  <UserRow
                    key={row.id}
                    row={row}
                    own={row.id === ownId}
                    statusBusy={setStatus.isPending}
                    onToggle={() => setStatus.mutate({ userId: row.id, isSuperAdmin: !row.is_super_admin })}
                    onDelete={() =>
                      setDeleteTarget({
                        id: row.id,
                        name: row.full_name || row.email || t('admin.users.unknown'),
                      })
                    }
                  />
                ))
              ) : (
                <TableRow>
                  <TableCell colSpan={columns} className="h-24 text-center text-muted-foreground">
                    {t('admin.users.noUsers')}
                  </TableCell>
                </TableRow>
              )}
            </TableBody>
          </Table>
        </div>
      )}
      {pages > 1 ? (
        <div className="flex items-center justify-between">
          <span className="text-sm text-muted-foreground">{t('admin.users.page', { page, pages })}</span>
          <div className="flex gap-2">
            <Button
              variant="outline"
              size="sm"
              disabled={page <= 1}
              onClick={() => setPage(Math.max(1, page - 1))}
            >
              <HugeiconsIcon icon={ArrowLeft01Icon} className="size-4 rtl:rotate-180" />
              {t('admin.users.previous')}
            </Button>
            <Button
              variant="outline"
              size="sm"
              disabled={page >= pages}
              onClick={() => setPage(Math.min(pages, page + 1))}
            >
              {t('admin.users.next')}
              <HugeiconsIcon icon={ArrowRight01Icon} className="size-4 rtl:rotate-180" />
            </Button>
          </div>
        </div>
      ) : null}
      <AlertDialog
        open={deleteTarget !== null}
        onOpenChange={(open) => (open ? undefined : setDeleteTarget(null))}
      >
        <AlertDialogContent>
          <AlertDialogHeader>
            <AlertDialogTitle>{t('admin.users.deleteTitle')}</AlertDialogTitle>
            <AlertDialogDescription>
              {t('admin.users.deleteBefore')}
              <strong dir="auto">{deleteTarget?.name}</strong>
              {t('admin.users.deleteAfter')}
            </AlertDialogDescription>
          </AlertDialogHeader>
          <AlertDialogFooter>
            <AlertDialogCancel>{t('admin.users.cancel')}</AlertDialogCancel>
            <AlertDialogAction
              variant="destructive"
              disabled={deleteUser.isPending}
              onClick={confirmDelete}
              className={cn(deleteUser.isPending && 'opacity-50')}
            >
              {deleteUser.isPending ? t('admin.users.deleting') : t('admin.users.delete')}
            </AlertDialogAction>
          </AlertDialogFooter>
        </AlertDialogContent>
      </AlertDialog>
    </div>
  )
}
