import { Add01Icon, Cancel01Icon, RefreshIcon, Tick02Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useEffect, useRef, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { cn } from '@/lib/utils'
import {
  canAcceptColumns,
  canAddColumn,
  canRemoveColumn,
  PREVIEW_NAME_MAX_LENGTH,
  previewColumns,
  renamedColumn,
  type PreviewColumn,
} from './column-preview'

interface Props {
  columns: PreviewColumn[]
  onColumnsChange: (columns: PreviewColumn[]) => void
  onAccept: () => void
  onRegenerate: () => void
  onCancel: () => void
  isCreating: boolean
  isRegenerating: boolean
}

function NameField({ name, onDone }: { name: string; onDone: (typed: string | null) => void }) {
  const field = useRef<HTMLInputElement>(null)
  useEffect(() => {
    field.current?.focus()
    field.current?.select()
  }, [])
  return (
    <input
      ref={field}
      defaultValue={name}
      maxLength={PREVIEW_NAME_MAX_LENGTH}
      dir="auto"
      className="w-[100px] rounded border bg-background px-1 text-center text-sm"
      onBlur={(e) => onDone(e.currentTarget.value)}
      onKeyDown={(e) => {
        if (e.key === 'Enter') {
          e.preventDefault()
          onDone(e.currentTarget.value)
        } else if (e.key === 'Escape') {
          e.preventDefault()
          onDone(null)
        }
      }}
    />
  )
}

/** The suggested columns as tiles to rename, remove and add to before they are created. */
export function ColumnPreviewEditor({
  columns,
  onColumnsChange,
  onAccept,
  onRegenerate,
  onCancel,
  isCreating,
  isRegenerating,
}: Props) {
  const { t } = useTranslation()
  const [editing, setEditing] = useState<string | null>(null)
  const pending = isCreating || isRegenerating

  const finishRename = (id: string, typed: string | null) => {
    setEditing(null)
    if (typed === null) return
    onColumnsChange(columns.map((c) => (c.id === id ? { ...c, name: renamedColumn(c.name, typed) } : c)))
  }
  const add = () => {
    const [added] = previewColumns([t('aiColumns.newColumnName', { number: columns.length + 1 })])
    onColumnsChange([...columns, added!])
    setEditing(added!.id)
  }

  return (
    <div data-slot="column-preview-editor" className="flex flex-col gap-4">
      <div className="flex items-center justify-between text-sm text-muted-foreground">
        <span>{t('aiColumns.clickToEdit')}</span>
        <span data-slot="column-count">{t('aiColumns.columnCount', { count: columns.length })}</span>
      </div>
      <div className={cn('flex flex-wrap gap-3', pending && 'pointer-events-none opacity-50')}>
        {columns.map((column, index) => (
          <div
            key={column.id}
            data-slot="preview-column"
            className={cn(
              'group relative flex min-h-16 min-w-[140px] items-center justify-center rounded-lg border bg-muted/50 px-4 py-3',
              editing === column.id && 'ring-2 ring-primary',
            )}
          >
            <span className="absolute -start-2 -top-2 flex size-5 items-center justify-center rounded-full bg-primary text-[10px] text-primary-foreground">
              {index + 1}
            </span>
            {canRemoveColumn(columns) && !pending ? (
              <button
                type="button"
                title={t('aiColumns.removeColumn')}
                aria-label={t('aiColumns.removeColumn')}
                className="absolute -end-2 -top-2 hidden size-5 items-center justify-center rounded-full bg-destructive text-white group-hover:flex focus-visible:flex"
                onClick={() => onColumnsChange(columns.filter((c) => c.id !== column.id))}
              >
                <HugeiconsIcon icon={Cancel01Icon} className="size-3" />
              </button>
            ) : null}
            {editing === column.id ? (
              <NameField name={column.name} onDone={(typed) => finishRename(column.id, typed)} />
            ) : (
              <button
                type="button"
                dir="auto"
                className="text-sm font-medium break-words"
                disabled={pending}
                onClick={() => setEditing(column.id)}
              >
                {column.name}
              </button>
            )}
          </div>
        ))}
        {canAddColumn(columns) && !pending ? (
          <button
            type="button"
            data-slot="add-preview-column"
            className="flex min-h-16 min-w-[140px] items-center justify-center gap-1 rounded-lg border-2 border-dashed text-sm text-muted-foreground hover:bg-muted/50"
            onClick={add}
          >
            <HugeiconsIcon icon={Add01Icon} className="size-4" />
            {t('aiColumns.add')}
          </button>
        ) : null}
      </div>
      <div className="flex flex-wrap justify-end gap-2">
        <Button variant="outline" onClick={onRegenerate} disabled={pending}>
          {isRegenerating ? <Spinner size="sm" /> : <HugeiconsIcon icon={RefreshIcon} />}
          {t('aiColumns.regenerate')}
        </Button>
        <Button variant="ghost" onClick={onCancel} disabled={pending}>
          {t('aiColumns.cancel')}
        </Button>
        <Button onClick={onAccept} disabled={pending || !canAcceptColumns(columns)}>
          {isCreating ? <Spinner size="sm" light /> : <HugeiconsIcon icon={Tick02Icon} />}
          {t('aiColumns.accept')}
        </Button>
      </div>
    </div>
  )
}
