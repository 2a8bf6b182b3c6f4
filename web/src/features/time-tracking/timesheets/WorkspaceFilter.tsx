import { Building03Icon, CheckmarkSquare02Icon, SquareIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useMemo } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { Checkbox } from '@/components/ui/checkbox'
import { Popover, PopoverContent, PopoverTrigger } from '@/components/ui/popover'
import { Separator } from '@/components/ui/separator'
import { useWorkspaceStore } from '@/stores/workspace'
import { useTimesheetStore } from './timesheet-store'
import { orderWorkspaces, workspaceFilterIds } from './workspace-choice'

export function WorkspaceFilter() {
  const { t } = useTranslation()
  const list = useWorkspaceStore((state) => state.workspaces)
  const workspaces = useMemo(() => orderWorkspaces(list), [list])
  const { selectedWorkspaceIds, setSelectedWorkspaceIds, toggleWorkspace } = useTimesheetStore()
  if (workspaces.length <= 1) return null
  const filtered = workspaceFilterIds(selectedWorkspaceIds, workspaces)
  // An empty choice never stays: it means all.
  const allSelected = filtered.length === 0
  const isChecked = (id: string) => allSelected || filtered.includes(id)
  const label = allSelected
    ? t('timesheet.allWorkspaces')
    : filtered.length === 1
      ? (workspaces.find((workspace) => workspace.id === filtered[0])?.name ?? t('timesheet.oneWorkspace'))
      : t('timesheet.workspacesCount', { count: filtered.length })
  const personal = workspaces.find((workspace) => workspace.is_personal)
  const toggle = (id: string) => {
    if (allSelected)
      return setSelectedWorkspaceIds(workspaces.map((w) => w.id).filter((other) => other !== id))
    toggleWorkspace(id)
  }
  return (
    <Popover>
      <PopoverTrigger asChild>
        <Button variant="outline" className="min-w-[140px]">
          <HugeiconsIcon icon={Building03Icon} />
          <span dir="auto">{label}</span>
        </Button>
      </PopoverTrigger>
      <PopoverContent className="w-64 p-2" align="start">
        <button
          type="button"
          className="flex w-full items-center gap-2 rounded-sm px-2 py-1.5 text-sm hover:bg-accent"
          onClick={() =>
            allSelected
              ? personal && setSelectedWorkspaceIds([personal.id])
              : setSelectedWorkspaceIds(workspaces.map((w) => w.id))
          }
        >
          <HugeiconsIcon
            icon={allSelected ? CheckmarkSquare02Icon : SquareIcon}
            className={allSelected ? 'size-4 text-primary' : 'size-4 text-muted-foreground'}
          />
          {t('timesheet.allWorkspaces')}
        </button>
        <Separator className="my-1" />
        {workspaces.map((workspace) => (
          <label
            key={workspace.id}
            className="flex items-center gap-2 rounded-sm px-2 py-1.5 text-sm hover:bg-accent"
          >
            <Checkbox checked={isChecked(workspace.id)} onCheckedChange={() => toggle(workspace.id)} />
            <span dir="auto" className="truncate">
              {workspace.name}
            </span>
            {workspace.is_personal ? (
              <span className="text-xs text-muted-foreground">{t('timesheet.personal')}</span>
            ) : null}
          </label>
        ))}
      </PopoverContent>
    </Popover>
  )
}
