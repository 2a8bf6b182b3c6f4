import { DragDropVerticalIcon, StopIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useNavigate } from '@tanstack/react-router'
import { useRef, useState, type CSSProperties, type MouseEvent } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import {
  ContextMenu,
  ContextMenuContent,
  ContextMenuLabel,
  ContextMenuRadioGroup,
  ContextMenuRadioItem,
  ContextMenuSeparator,
  ContextMenuTrigger,
} from '@/components/ui/context-menu'
import { cn } from '@/lib/utils'
import { useWorkspaceStore } from '@/stores/workspace'
import { TimerNote } from './TimerNote'
import type { RunningTimeEntry } from './time-entry-types'
import { formatElapsedClock } from './time-formats'
import {
  parseStoredSize,
  SIZE_STORAGE_KEY,
  TIMER_WIDGET_PRESETS,
  TIMER_WIDGET_SIZES,
  type TimerWidgetSize,
} from './timer-widget-layout'
import { useActiveTimer } from './time-tracking-hooks'
import { useStopTimer } from './time-tracking-mutations'
import { useCornerClearance } from './useCornerClearance'
import { useElapsed } from './useElapsed'
import { useWidgetPlacement } from './useWidgetPlacement'

const SIZE_LABELS: Record<TimerWidgetSize, string> = {
  small: 'timer.sizeSmall',
  medium: 'timer.sizeMedium',
  large: 'timer.sizeLarge',
  xlarge: 'timer.sizeExtraLarge',
}

// The end corner of the text direction: the sidebar and its user menu sit at the start.
const DEFAULT_CORNER: CSSProperties = { insetInlineEnd: 24, bottom: 24 }

/** The running timer, floating over every page: drag it, note it, stop it, or open its board. */
export function TimerWidget() {
  const { data: entry } = useActiveTimer()
  if (!entry) return null
  return <RunningTimerCard key={entry.id} entry={entry} />
}

function RunningTimerCard({ entry }: { entry: RunningTimeEntry }) {
  const { t } = useTranslation()
  const navigate = useNavigate()
  const card = useRef<HTMLDivElement>(null)
  const [size, setSize] = useState(() => parseStoredSize(localStorage.getItem(SIZE_STORAGE_KEY)))
  const preset = TIMER_WIDGET_PRESETS[size]
  const { position, dragging, startDrag, resetPosition, clickEndsDrag } = useWidgetPlacement(card)
  useCornerClearance(card, !position)
  const elapsed = useElapsed(entry.start_time)
  const stop = useStopTimer()
  const workspaceSlug = useWorkspaceStore(
    (state) => state.workspaces.find((w) => w.id === state.currentWorkspaceId)?.slug,
  )

  const chooseSize = (value: string) => {
    const next = parseStoredSize(value)
    setSize(next)
    localStorage.setItem(SIZE_STORAGE_KEY, next)
  }

  const openBoard = () => {
    if (clickEndsDrag() || dragging || !workspaceSlug) return
    void navigate({
      to: '/$workspaceSlug/flow/$flowId/kanban',
      params: { workspaceSlug, flowId: entry.flow_id },
    })
  }

  const handleClick = (event: MouseEvent) => {
    // The handle's own clicks (a double click resets the card) never open the board.
    event.stopPropagation()
    clickEndsDrag()
    if (event.detail === 2) resetPosition()
  }

  return (
    <ContextMenu>
      <ContextMenuTrigger asChild>
        <div
          ref={card}
          data-testid="timer-widget"
          role="button"
          tabIndex={0}
          onClick={openBoard}
          onKeyDown={(event) => {
            if (event.key === 'Enter' && event.target === event.currentTarget) openBoard()
          }}
          style={position ? { left: position.x, top: position.y } : DEFAULT_CORNER}
          className={cn(
            'fixed z-50 flex items-center border bg-card shadow-xl transition-shadow hover:shadow-2xl',
            preset.container,
            dragging && 'cursor-grabbing select-none',
          )}
        >
          <button
            type="button"
            data-timer-drag-handle=""
            title={t('timer.dragHandle')}
            aria-label={t('timer.dragHandle')}
            className="cursor-grab text-muted-foreground"
            onMouseDown={startDrag}
            onClick={handleClick}
          >
            <HugeiconsIcon icon={DragDropVerticalIcon} className={preset.icon} />
          </button>
          <span className={cn('animate-pulse rounded-full bg-green-500', preset.indicator)} />
          <div className="flex min-w-0 flex-col">
            <span dir="auto" className={cn('truncate text-muted-foreground', preset.flowName)}>
              {entry.kb_flows?.name}
            </span>
            <span dir="auto" className={cn('truncate font-medium', preset.taskTitle)}>
              {entry.kb_tasks?.title}
            </span>
          </div>
          <span
            data-testid="timer-widget-clock"
            dir="ltr"
            className={cn('font-mono font-semibold tabular-nums', preset.clock)}
          >
            {formatElapsedClock(elapsed)}
          </span>
          <TimerNote entry={entry} preset={preset} dragging={dragging} />
          <Button
            variant="destructive"
            size="icon"
            className={preset.button}
            title={t('timer.stopTimer')}
            aria-label={t('timer.stopTimer')}
            disabled={stop.isPending}
            onClick={(event) => {
              event.stopPropagation()
              stop.mutate(entry.id)
            }}
          >
            <HugeiconsIcon icon={StopIcon} className={preset.icon} />
          </Button>
        </div>
      </ContextMenuTrigger>
      <ContextMenuContent className="w-40">
        <ContextMenuLabel>{t('timer.widgetSize')}</ContextMenuLabel>
        <ContextMenuSeparator />
        <ContextMenuRadioGroup value={size} onValueChange={chooseSize}>
          {TIMER_WIDGET_SIZES.map((value) => (
            <ContextMenuRadioItem key={value} value={value}>
              {t(SIZE_LABELS[value])}
            </ContextMenuRadioItem>
          ))}
        </ContextMenuRadioGroup>
      </ContextMenuContent>
    </ContextMenu>
  )
}
