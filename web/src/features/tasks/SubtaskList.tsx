import {
  ArrowDown01Icon,
  ArrowUp01Icon,
  Delete02Icon,
  PlusSignIcon,
  Task01Icon,
} from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useQuery } from '@tanstack/react-query'
import { memo, useMemo, useState, type FormEvent } from 'react'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import { Checkbox } from '@/components/ui/checkbox'
import { Input } from '@/components/ui/input'
import { Spinner } from '@/components/ui/spinner'
import { errorMessage } from '@/lib/error-message'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'
import {
  useCreateSubtask,
  useDeleteSubtask,
  useRenameSubtask,
  useReorderSubtasks,
  useToggleSubtask,
} from './subtask-mutations'
import { taskHistoryQueries } from './task-history-queries'
import type { Subtask } from './task-history-types'

export function useTaskSubtasks(taskId: string | undefined) {
  return useQuery(taskHistoryQueries.subtasks(taskId))
}

/** A task's checklist: progress, one row per subtask, and a field to add one. */
export function SubtaskList({ taskId }: { taskId: string }) {
  const { t } = useTexts()
  const subtasks = useTaskSubtasks(taskId)
  const create = useCreateSubtask()
  const actions = useSubtaskActions()
  const [draft, setDraft] = useState('')
  const list = subtasks.data ?? []
  const done = list.filter((s) => s.is_completed).length

  if (subtasks.isLoading) return <Spinner />

  const add = (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault()
    const title = draft.trim()
    if (!title || create.isPending) return
    const field = event.currentTarget.elements.namedItem('subtask-title') as HTMLInputElement | null
    create.mutate(
      { taskId, title },
      {
        onSuccess: () => {
          setDraft('')
          field?.focus()
        },
        // The typed text stays, to try again.
        onError: (error) => {
          console.error('Failed to create subtask:', error)
          toast.error(t('tasks.subtasks.createFailed'), { description: errorMessage(error) })
        },
      },
    )
  }

  return (
    <div data-slot="subtask-list" className="flex flex-col gap-3">
      {list.length > 0 ? (
        <div className="flex flex-col gap-1">
          <div className="flex justify-between text-xs text-muted-foreground">
            <span>{t('tasks.subtasks.progress')}</span>
            <span data-slot="subtask-progress">
              {done} / {list.length}
            </span>
          </div>
          <div className="h-2 overflow-hidden rounded-full bg-muted">
            <div
              className="h-full rounded-full bg-primary transition-[width] duration-300"
              style={{ width: `${(done / list.length) * 100}%` }}
            />
          </div>
        </div>
      ) : null}
      {list.length > 0 ? (
        <ul className="flex flex-col gap-1">
          {list.map((subtask, index) => (
            <SubtaskRow
              key={subtask.id}
              subtask={subtask}
              list={list}
              index={index}
              actions={actions}
              renaming={actions.renamingId === subtask.id}
            />
          ))}
        </ul>
      ) : null}
      <form onSubmit={add} className="flex items-center gap-2">
        <HugeiconsIcon icon={PlusSignIcon} className="size-4 shrink-0 text-muted-foreground" aria-hidden />
        <Input
          name="subtask-title"
          dir="auto"
          value={draft}
          onChange={(event) => setDraft(event.target.value)}
          placeholder={t('tasks.subtasks.addPlaceholder')}
          maxLength={500}
          className="h-8"
        />
        <Button type="submit" size="sm" disabled={!draft.trim() || create.isPending}>
          {create.isPending ? <Spinner size="sm" light /> : t('tasks.subtasks.add')}
        </Button>
      </form>
      {list.length === 0 ? (
        <div className="flex flex-col items-center gap-1 py-4 text-center text-muted-foreground">
          <HugeiconsIcon icon={Task01Icon} className="size-6" aria-hidden />
          <p className="text-sm font-medium">{t('tasks.subtasks.empty')}</p>
          <p className="text-xs">{t('tasks.subtasks.emptyDescription')}</p>
        </div>
      ) : null}
    </div>
  )
}

type SubtaskActions = ReturnType<typeof useSubtaskActions>

/**
 * The checklist's writes, shared by its rows: a long list mounts four watchers, not four per row.
 * Each write's own outcome comes from its promise, so rows writing at once each hear of theirs.
 */
function useSubtaskActions() {
  const toggle = useToggleSubtask()
  const rename = useRenameSubtask()
  const remove = useDeleteSubtask()
  const reorder = useReorderSubtasks()
  return useMemo(
    () => ({
      toggle: toggle.mutateAsync,
      rename: rename.mutateAsync,
      remove: remove.mutateAsync,
      reorder: reorder.mutateAsync,
      renamingId: rename.isPending ? rename.variables.subtaskId : null,
      reordering: reorder.isPending,
    }),
    [
      toggle.mutateAsync,
      rename.mutateAsync,
      rename.isPending,
      rename.variables,
      remove.mutateAsync,
      reorder.mutateAsync,
      reorder.isPending,
    ],
  )
}

// Typing a new subtask draws the field, not every row of a long checklist. A row out of view is
// neither styled nor laid out until it scrolls near: a long checklist costs its first draw little.
const SubtaskRow = memo(function SubtaskRow({
  subtask,
  list,
  index,
  actions,
  renaming,
}: {
  subtask: Subtask
  list: Subtask[]
  index: number
  actions: SubtaskActions
  renaming: boolean
}) {
  const { t } = useTexts()
  const [editing, setEditing] = useState<string | null>(null)
  const taskId = subtask.task_id

  const saveTitle = () => {
    if (editing === null) return
    const title = editing.trim()
    if (!title) return setEditing(null)
    actions.rename({ subtaskId: subtask.id, title, taskId }).then(
      () => setEditing(null),
      (error: unknown) => {
        console.error('Failed to update subtask:', error)
        toast.error(t('tasks.subtasks.renameFailed'), { description: errorMessage(error) })
      },
    )
  }

  const move = (by: number) => {
    const ids = list.map((s) => s.id)
    ids.splice(index, 1)
    ids.splice(index + by, 0, subtask.id)
    actions.reorder({ taskId, subtaskIds: ids }).catch((error: unknown) => {
      console.error('Failed to reorder subtasks:', error)
      toast.error(t('tasks.subtasks.reorderFailed'), { description: errorMessage(error) })
    })
  }

  return (
    <li
      data-slot="subtask-row"
      className={cn(
        'group flex items-center gap-2 rounded-md px-1 py-1 [contain-intrinsic-size:auto_36px] [content-visibility:auto] hover:bg-muted/50',
        subtask.is_completed && 'opacity-60',
      )}
    >
      <Checkbox
        checked={subtask.is_completed}
        aria-label={subtask.title}
        onCheckedChange={(checked) =>
          actions
            .toggle({ subtaskId: subtask.id, isCompleted: checked === true, taskId })
            .catch((error: unknown) => console.error('Failed to toggle subtask:', error))
        }
      />
      {editing !== null ? (
        <Input
          autoFocus
          dir="auto"
          aria-label={t('tasks.subtasks.rename')}
          value={editing}
          maxLength={500}
          disabled={renaming}
          onChange={(event) => setEditing(event.target.value)}
          onBlur={saveTitle}
          onKeyDown={(event) => {
            if (event.key === 'Enter') {
              event.preventDefault()
              saveTitle()
            } else if (event.key === 'Escape') {
              event.preventDefault()
              event.stopPropagation()
              setEditing(null)
            }
          }}
          className="h-7 flex-1"
        />
      ) : (
        <button
          type="button"
          dir="auto"
          onClick={() => setEditing(subtask.title)}
          className={cn(
            'flex-1 truncate text-start text-sm',
            subtask.is_completed && 'text-muted-foreground line-through',
          )}
        >
          {subtask.title}
        </button>
      )}
      <div className="flex opacity-0 group-focus-within:opacity-100 group-hover:opacity-100">
        <Button
          type="button"
          variant="ghost"
          size="icon"
          className="size-7"
          aria-label={t('tasks.subtasks.moveUp')}
          disabled={index === 0 || actions.reordering}
          onClick={() => move(-1)}
        >
          <HugeiconsIcon icon={ArrowUp01Icon} className="size-4" />
        </Button>
        <Button
          type="button"
          variant="ghost"
          size="icon"
          className="size-7"
          aria-label={t('tasks.subtasks.moveDown')}
          disabled={index === list.length - 1 || actions.reordering}
          onClick={() => move(1)}
        >
          <HugeiconsIcon icon={ArrowDown01Icon} className="size-4" />
        </Button>
        <Button
          type="button"
          variant="ghost"
          size="icon"
          className="size-7 text-destructive"
          aria-label={t('tasks.subtasks.delete')}
          onClick={() =>
            actions
              .remove({ subtaskId: subtask.id, taskId })
              .catch((error: unknown) => console.error('Failed to delete subtask:', error))
          }
        >
          <HugeiconsIcon icon={Delete02Icon} className="size-4" />
        </Button>
      </div>
    </li>
  )
})
