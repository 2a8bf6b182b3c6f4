import {
  closestCorners,
  defaultDropAnimationSideEffects,
  DndContext,
  DragOverlay,
  KeyboardCode,
  KeyboardSensor,
  MeasuringStrategy,
  MouseSensor,
  TouchSensor,
  useSensor,
  useSensors,
  type Announcements,
  type Collision,
  type CollisionDetection,
  type DndContextProps,
  type DragCancelEvent,
  type DragEndEvent,
  type DragOverEvent,
  type DragStartEvent,
  type DropAnimation,
  type KeyboardCoordinateGetter,
  type Modifiers,
  type ScreenReaderInstructions,
  type UniqueIdentifier,
} from '@dnd-kit/core'
import {
  arrayMove,
  defaultAnimateLayoutChanges,
  horizontalListSortingStrategy,
  SortableContext,
  useSortable,
  verticalListSortingStrategy,
  type AnimateLayoutChanges,
  type SortingStrategy,
} from '@dnd-kit/sortable'
import type { Transform } from '@dnd-kit/utilities'
import { Slot } from 'radix-ui'
import * as React from 'react'
import { createPortal } from 'react-dom'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'
import { boardTarget, createRectReader } from './kanban-collisions'
import { itemMoveOf, type KanbanItemMove, type KanbanPlaces } from './kanban-drop'

type Orientation = 'horizontal' | 'vertical'
type Variant = 'column' | 'item'

/** The whole board: column id to that column's items, in column order. */
export type KanbanValue<T> = Record<UniqueIdentifier, T[]>

export interface KanbanMoveEvent {
  event: DragEndEvent
  activeIndex: number
  overIndex: number
}

const ROOT = 'Kanban'
const BOARD = 'KanbanBoard'
const COLUMN = 'KanbanColumn'
const HANDLE = 'KanbanColumnHandle'
const ITEM = 'KanbanItem'
const OVERLAY = 'KanbanOverlay'

const outside = (name: string, parents: string[]) =>
  `\`${name}\` must be used within ${parents.map((p) => `\`${p}\``).join(' or ')}`

/** What changes rarely: items read only this, so a drag's moves do not re-render them through it. */
interface KanbanConfig {
  id: string
  strategy: SortingStrategy
  orientation: Orientation
  flatCursor: boolean
  getItemValue: (item: unknown) => UniqueIdentifier
}

const ConfigContext = React.createContext<KanbanConfig | null>(null)
const ItemsContext = React.createContext<KanbanValue<unknown> | null>(null)
const ActiveContext = React.createContext<UniqueIdentifier | null>(null)
const ModifiersContext = React.createContext<Modifiers | undefined>(undefined)

/** The id being dragged, or none; changes only when a drag starts or ends. */
export function useKanbanActiveId(): UniqueIdentifier | null {
  return React.useContext(ActiveContext)
}

function useConfig(name: string): KanbanConfig {
  const config = React.useContext(ConfigContext)
  if (!config) throw new Error(outside(name, [ROOT]))
  return config
}

/**
 * The keyboard sensor's move: onto the nearest enabled column or item in the arrow's direction,
 * top-left corner on top-left corner; nothing there, no move.
 */
export const kanbanKeyboardCoordinates: KeyboardCoordinateGetter = (event, { context }) => {
  const { active, collisionRect, droppableRects, droppableContainers } = context
  const directions: string[] = [KeyboardCode.Down, KeyboardCode.Up, KeyboardCode.Left, KeyboardCode.Right]
  if (!directions.includes(event.code)) return undefined
  event.preventDefault()
  if (!active || !collisionRect) return undefined
  const candidates = droppableContainers.getEnabled().filter((container) => {
    if (container.disabled) return false
    const rect = droppableRects.get(container.id)
    if (!rect) return false
    switch (event.code) {
      case KeyboardCode.Down:
        return rect.top > collisionRect.top
      case KeyboardCode.Up:
        return rect.top < collisionRect.top
      case KeyboardCode.Left:
        return rect.left + rect.width <= collisionRect.left
      default:
        return rect.left >= collisionRect.left + collisionRect.width
    }
  })
  const [closest] = closestCorners({
    active,
    collisionRect,
    droppableRects,
    droppableContainers: candidates,
    pointerCoordinates: null,
  })
  const rect = closest ? droppableRects.get(closest.id) : undefined
  return rect ? { x: rect.left, y: rect.top } : undefined
}

/**
 * Runs the host's handler and tells whether it default-prevented the drag's activating event. The
 * keyboard sensor prevents its own Space or Enter press, so only a change made by the host counts.
 */
function hostPrevented<E extends { activatorEvent: Event }>(
  event: E,
  handler: ((event: E) => void) | undefined,
) {
  const before = event.activatorEvent.defaultPrevented
  handler?.(event)
  return !before && event.activatorEvent.defaultPrevented
}

export interface KanbanProps<T> extends Omit<
  DndContextProps,
  'collisionDetection' | 'modifiers' | 'sensors' | 'accessibility'
> {
  value: KanbanValue<T>
  onValueChange?: (value: KanbanValue<T>) => void
  onMove?: (move: KanbanMoveEvent) => void
  /**
   * An item dropped in another place, reported once at the drop (after the host's onDragEnd) in
   * place of the drop's last onValueChange; none when it is back where it started.
   */
  onItemMove?: (move: KanbanItemMove) => void
  getItemValue?: (item: T) => UniqueIdentifier
  modifiers?: Modifiers
  strategy?: SortingStrategy
  orientation?: Orientation
  accessibility?: DndContextProps['accessibility']
  flatCursor?: boolean
  children?: React.ReactNode
}

/** The drag-and-drop root: sensors, collisions, live re-arrangement and the screen-reader texts. */
export function Kanban<T>({
  value,
  onValueChange,
  onMove,
  onItemMove,
  getItemValue,
  modifiers,
  strategy = verticalListSortingStrategy,
  orientation = 'horizontal',
  accessibility,
  flatCursor = false,
  onDragStart,
  onDragOver,
  onDragEnd,
  onDragCancel,
  children,
  ...props
}: KanbanProps<T>) {
  const id = React.useId()
  const [activeId, setActiveId] = React.useState<UniqueIdentifier | null>(null)
  const lastOverId = React.useRef<UniqueIdentifier | null>(null)
  const movedAcross = React.useRef(false)
  // The target whose place the dragged item already took during drag over. Right after such a move
  // the reported target is still that item, now one place further; dropping then must not move again.
  const placedBy = React.useRef<UniqueIdentifier | null>(null)
  // The drag handlers read the newest value and callbacks without being re-made for each move.
  const latest = React.useRef({ value, onValueChange, onMove, onItemMove, getItemValue })
  React.useLayoutEffect(() => {
    latest.current = { value, onValueChange, onMove, onItemMove, getItemValue }
  })
  // Where every item stood when an item's drag began, to tell the drop's move from it.
  const startPlaces = React.useRef<KanbanPlaces | null>(null)

  const sensors = useSensors(
    useSensor(MouseSensor, { activationConstraint: { distance: 8 } }),
    useSensor(TouchSensor, { activationConstraint: { distance: 8 } }),
    useSensor(KeyboardSensor, { coordinateGetter: kanbanKeyboardCoordinates }),
  )

  const itemValue = React.useCallback((item: unknown): UniqueIdentifier => {
    if (typeof item === 'string' || typeof item === 'number') return item
    const get = latest.current.getItemValue
    if (!get) throw new Error('getItemValue is required when using array of objects')
    return get(item as T)
  }, [])

  const columnOf = React.useCallback(
    (id: UniqueIdentifier): UniqueIdentifier | undefined => {
      const current = latest.current.value
      if (id in current) return id
      return Object.keys(current).find((key) => current[key]?.some((item) => itemValue(item) === id))
    },
    [itemValue],
  )

  // The same answer as the last one is given as the same list: the library's context changes with
  // each new list, drawing every column's sortable list again on each move of the pointer.
  const lastCollision = React.useRef<Collision[]>([])
  const collisionWith = React.useCallback((id: UniqueIdentifier | null): Collision[] => {
    const last = lastCollision.current
    if (id == null ? last.length === 0 : last.length === 1 && last[0]!.id === id) return last
    lastCollision.current = id == null ? [] : [{ id }]
    return lastCollision.current
  }, [])

  const [rects] = React.useState(createRectReader)
  React.useEffect(() => {
    if (activeId == null) return
    // Any scroll moves the targets: an element's scroll reaches the document only on the way down.
    const forget = () => rects.forget()
    document.addEventListener('scroll', forget, { capture: true, passive: true })
    return () => {
      document.removeEventListener('scroll', forget, { capture: true })
      rects.forget()
    }
  }, [activeId, rects])

  const collisionDetection: CollisionDetection = React.useCallback(
    (args) => {
      const current = latest.current.value
      const target = boardTarget(args, {
        read: rects,
        isColumn: (id) => id in current,
        cardsOf: (column) => (current[column] ?? []).map(itemValue),
      })
      if (args.active.id in current) return collisionWith(target)
      if (target == null) {
        if (movedAcross.current) lastOverId.current = args.active.id
        return collisionWith(lastOverId.current)
      }
      lastOverId.current = target
      return collisionWith(target)
    },
    [collisionWith, itemValue, rects],
  )

  const placesOf = (current: KanbanValue<T>): KanbanPlaces =>
    Object.fromEntries(Object.entries(current).map(([column, items]) => [column, items.map(itemValue)]))

  const handleDragStart = (event: DragStartEvent) => {
    if (hostPrevented(event, onDragStart)) return
    setActiveId(event.active.id)
    const current = latest.current.value
    startPlaces.current = event.active.id in current ? null : placesOf(current)
  }

  const handleDragOver = (event: DragOverEvent) => {
    if (hostPrevented(event, onDragOver)) return
    const { active, over } = event
    if (!over) return
    const current = latest.current.value
    if (active.id in current) return
    const from = columnOf(active.id)
    const to = columnOf(over.id)
    if (from === undefined || to === undefined) return
    const fromItems = current[from] ?? []
    if (from === to) {
      const activeIndex = fromItems.findIndex((item) => itemValue(item) === active.id)
      const overIndex = fromItems.findIndex((item) => itemValue(item) === over.id)
      if (activeIndex !== overIndex && overIndex !== -1) {
        latest.current.onValueChange?.({ ...current, [from]: arrayMove(fromItems, activeIndex, overIndex) })
        placedBy.current = over.id
      }
      return
    }
    const moving = fromItems.find((item) => itemValue(item) === active.id)
    if (moving === undefined) return
    latest.current.onValueChange?.({
      ...current,
      [from]: fromItems.filter((item) => itemValue(item) !== active.id),
      [to]: [...(current[to] ?? []), moving],
    })
    movedAcross.current = true
    placedBy.current = null
  }

  const finish = () => {
    setActiveId(null)
    movedAcross.current = false
    placedBy.current = null
    startPlaces.current = null
  }

  const handleDragEnd = (event: DragEndEvent) => {
    if (hostPrevented(event, onDragEnd)) return
    const { active, over } = event
    const current = latest.current.value
    if (over && active.id in current && over.id in current) {
      const keys = Object.keys(current)
      const activeIndex = keys.indexOf(String(active.id))
      const overIndex = keys.indexOf(String(over.id))
      if (activeIndex !== overIndex) {
        const onMoveHandler = latest.current.onMove
        if (onMoveHandler) onMoveHandler({ event, activeIndex, overIndex })
        else
          latest.current.onValueChange?.(
            Object.fromEntries(
              arrayMove(keys, activeIndex, overIndex).map((key) => [key, current[key] ?? []]),
            ),
          )
      }
      return finish()
    }
    const settled = over ? settledValue(current, active.id, over.id) : current
    const start = startPlaces.current
    const onItemMoveHandler = latest.current.onItemMove
    if (onItemMoveHandler) {
      const move = start ? itemMoveOf(start, placesOf(settled), active.id) : null
      if (move) onItemMoveHandler(move)
    } else if (settled !== current) latest.current.onValueChange?.(settled)
    finish()
  }

  /** The board with the last move within a column that drag over left to the drop. */
  const settledValue = (
    current: KanbanValue<T>,
    activeId: UniqueIdentifier,
    overId: UniqueIdentifier,
  ): KanbanValue<T> => {
    const from = columnOf(activeId)
    if (from === undefined || from !== columnOf(overId) || overId === placedBy.current) return current
    const items = current[from] ?? []
    const activeIndex = items.findIndex((item) => itemValue(item) === activeId)
    const overIndex = items.findIndex((item) => itemValue(item) === overId)
    if (activeIndex === overIndex || activeIndex === -1 || overIndex === -1) return current
    return { ...current, [from]: arrayMove(items, activeIndex, overIndex) }
  }

  const handleDragCancel = (event: DragCancelEvent) => {
    if (hostPrevented(event, onDragCancel)) return
    finish()
  }

  const { t } = useTexts()
  const instructions: ScreenReaderInstructions = { draggable: t('ui.drag.instructions') }
  const announcements: Announcements = React.useMemo(() => {
    const kind = (id: UniqueIdentifier) => (id in latest.current.value ? 'column' : 'item')
    const place = (id: UniqueIdentifier): { p: number; n: number; column?: UniqueIdentifier } => {
      const current = latest.current.value
      if (id in current) {
        const keys = Object.keys(current)
        return { p: keys.indexOf(String(id)) + 1, n: keys.length }
      }
      const column = columnOf(id)
      const items = column === undefined ? [] : (current[column] ?? [])
      const index = items.findIndex((item) => itemValue(item) === id)
      return { p: index === -1 ? 1 : index + 1, n: items.length, column }
    }
    const at = (
      what: 'movedTo' | 'droppedAt',
      active: UniqueIdentifier,
      over: UniqueIdentifier | undefined,
    ) => {
      if (over === undefined) return undefined
      const target = place(over)
      const where = { position: target.p, total: target.n }
      const across = target.column !== undefined && columnOf(active) !== target.column
      return kind(active) === 'item' && across
        ? t(`ui.drag.item.${what}Column`, { ...where, column: String(target.column) })
        : t(`ui.drag.${kind(active)}.${what}`, where)
    }
    return {
      onDragStart: ({ active }) => {
        const { p, n } = place(active.id)
        return t(`ui.drag.${kind(active.id)}.pickedUp`, { position: p, total: n })
      },
      onDragOver: ({ active, over }) => at('movedTo', active.id, over?.id),
      onDragEnd: ({ active, over }) => at('droppedAt', active.id, over?.id),
      onDragCancel: ({ active }) => t(`ui.drag.${kind(active.id)}.cancelled`),
    }
  }, [columnOf, itemValue, t])

  const config = React.useMemo<KanbanConfig>(
    () => ({ id, strategy, orientation, flatCursor, getItemValue: itemValue }),
    [id, strategy, orientation, flatCursor, itemValue],
  )

  return (
    <ConfigContext.Provider value={config}>
      <ModifiersContext.Provider value={modifiers}>
        <ItemsContext.Provider value={value as KanbanValue<unknown>}>
          <ActiveContext.Provider value={activeId}>
            <DndContext
              id={id}
              sensors={sensors}
              collisionDetection={collisionDetection}
              modifiers={modifiers}
              // Drop targets are measured again throughout a drag, as cards change places under the
              // pointer; measuring them while idle too would measure every card each time one mounts.
              measuring={{ droppable: { strategy: MeasuringStrategy.WhileDragging } }}
              accessibility={{
                announcements,
                screenReaderInstructions: instructions,
                ...accessibility,
              }}
              onDragStart={handleDragStart}
              onDragOver={handleDragOver}
              onDragEnd={handleDragEnd}
              onDragCancel={handleDragCancel}
              {...props}
            >
              {children}
            </DndContext>
          </ActiveContext.Provider>
        </ItemsContext.Provider>
      </ModifiersContext.Provider>
    </ConfigContext.Provider>
  )
}

/** Where a column or item sits: on the board, or drawn alone in the overlay. */
const PlaceContext = React.createContext<'board' | 'overlay' | null>(null)

export interface KanbanBoardProps extends React.ComponentProps<'div'> {
  asChild?: boolean
}

export function KanbanBoard({ asChild, className, ...props }: KanbanBoardProps) {
  const config = useConfig(BOARD)
  const items = React.useContext(ItemsContext)
  const columns = React.useMemo(() => Object.keys(items ?? {}), [items])
  const Comp = asChild ? Slot.Root : 'div'
  return (
    <PlaceContext.Provider value="board">
      <SortableContext
        items={columns}
        strategy={
          config.orientation === 'horizontal' ? horizontalListSortingStrategy : verticalListSortingStrategy
        }
      >
        <Comp
          data-slot="kanban-board"
          aria-orientation={config.orientation}
          data-orientation={config.orientation}
          className={cn(
            'flex size-full gap-4',
            config.orientation === 'horizontal' ? 'flex-row' : 'flex-col',
            className,
          )}
          {...props}
        />
      </SortableContext>
    </PlaceContext.Provider>
  )
}

interface ColumnContextValue {
  id: string
  disabled: boolean
  attributes: React.HTMLAttributes<HTMLElement>
  listeners: Record<string, unknown> | undefined
  activator: (element: HTMLElement | null) => void
  dragging: boolean
}

const ColumnContext = React.createContext<ColumnContextValue | null>(null)

// Translation only: a rectangle strategy's scale would squash a card to the height of the slot it passes.
// A flat one: a 3D translation gives every shifted card a layer of its own, and every card drawn
// after it that might overlap it another.
const sortableTransform = (transform: Transform | null) =>
  transform ? `translate(${transform.x}px, ${transform.y}px)` : undefined

// A column keeps animating its layout right after its own drag as well.
const animateColumn: AnimateLayoutChanges = (args) =>
  defaultAnimateLayoutChanges({ ...args, wasDragging: true })

function checkValue(name: string, value: UniqueIdentifier) {
  if (value === '') throw new Error(`\`${name}\` value cannot be an empty string`)
}

export interface KanbanColumnProps extends React.ComponentProps<'div'> {
  value: UniqueIdentifier
  asChild?: boolean
  asHandle?: boolean
  disabled?: boolean
}

export function KanbanColumn(props: KanbanColumnProps) {
  useConfig(COLUMN)
  const place = React.useContext(PlaceContext)
  if (!place) throw new Error(outside(COLUMN, [BOARD, OVERLAY]))
  checkValue(COLUMN, props.value)
  return place === 'overlay' ? <StillColumn {...props} /> : <SortableColumn {...props} />
}

const STILL_SORTABLE = {
  attributes: {},
  listeners: undefined,
  activator: () => {},
}

function StillColumn({
  value,
  asChild,
  asHandle: _asHandle,
  disabled = false,
  className,
  children,
  ...props
}: KanbanColumnProps) {
  const config = useConfig(COLUMN)
  const columnContext = React.useMemo<ColumnContextValue>(
    () => ({ ...STILL_SORTABLE, id: `${config.id}-overlay-${String(value)}`, disabled, dragging: false }),
    [config.id, value, disabled],
  )
  const Comp = asChild ? Slot.Root : 'div'
  return (
    <ColumnContext.Provider value={columnContext}>
      <Comp
        data-slot="kanban-column"
        data-disabled={disabled}
        className={cn('flex size-full flex-col gap-2 rounded-lg border bg-muted/50 p-2.5', className)}
        {...props}
      >
        {children}
      </Comp>
    </ColumnContext.Provider>
  )
}

function SortableColumn({
  value,
  asChild,
  asHandle,
  disabled = false,
  className,
  style,
  ref,
  children,
  ...props
}: KanbanColumnProps) {
  const config = useConfig(COLUMN)
  const items = React.useContext(ItemsContext)?.[value]
  const itemIds = React.useMemo(() => (items ?? []).map(config.getItemValue), [items, config.getItemValue])
  const elementId = `${config.id}-column-${String(value)}`
  const sortable = useSortable({ id: value, disabled, animateLayoutChanges: animateColumn })
  const { setNodeRef, attributes, listeners, setActivatorNodeRef, isDragging } = sortable
  const setRef = React.useCallback(
    (element: HTMLDivElement | null) => {
      setNodeRef(element)
      if (typeof ref === 'function') ref(element)
      else if (ref) ref.current = element
    },
    [setNodeRef, ref],
  )
  const handle = asHandle && !disabled
  const columnContext = React.useMemo<ColumnContextValue>(
    () => ({
      id: elementId,
      disabled,
      attributes,
      listeners,
      activator: setActivatorNodeRef,
      dragging: isDragging,
    }),
    [elementId, disabled, attributes, listeners, setActivatorNodeRef, isDragging],
  )
  const Comp = asChild ? Slot.Root : 'div'
  return (
    <ColumnContext.Provider value={columnContext}>
      <Comp
        id={elementId}
        ref={setRef}
        data-slot="kanban-column"
        data-disabled={disabled}
        data-dragging={isDragging ? '' : undefined}
        style={{
          transform: sortableTransform(sortable.transform),
          transition: sortable.transition,
          ...style,
        }}
        className={cn(
          'flex size-full flex-col gap-2 rounded-lg border bg-muted/50 p-2.5',
          handle && 'cursor-grab touch-none select-none',
          handle && isDragging && !config.flatCursor && 'cursor-grabbing',
          isDragging && 'opacity-50',
          disabled && 'pointer-events-none opacity-50',
          className,
        )}
        {...(handle ? attributes : {})}
        {...(handle ? listeners : {})}
        {...props}
      >
        <SortableContext items={itemIds} strategy={config.strategy}>
          {children}
        </SortableContext>
      </Comp>
    </ColumnContext.Provider>
  )
}

export interface KanbanColumnHandleProps extends React.ComponentProps<'button'> {
  asChild?: boolean
}

export function KanbanColumnHandle({ asChild, disabled, className, ...props }: KanbanColumnHandleProps) {
  const column = React.useContext(ColumnContext)
  if (!column) throw new Error(outside(HANDLE, [COLUMN]))
  const config = useConfig(HANDLE)
  const { id, attributes, listeners, activator, dragging } = column
  const off = disabled ?? column.disabled
  const Comp = asChild ? Slot.Root : 'button'
  return (
    <Comp
      type="button"
      aria-controls={id}
      data-slot="kanban-column-handle"
      data-disabled={off}
      data-dragging={dragging ? '' : undefined}
      ref={activator}
      disabled={off}
      className={cn(
        'select-none disabled:pointer-events-none disabled:opacity-50',
        !off && 'cursor-grab',
        dragging && !config.flatCursor && 'cursor-grabbing',
        className,
      )}
      {...(off ? {} : attributes)}
      {...(off ? {} : listeners)}
      {...props}
    />
  )
}

export interface KanbanItemProps extends React.ComponentProps<'div'> {
  value: UniqueIdentifier
  asChild?: boolean
  asHandle?: boolean
  disabled?: boolean
}

export function KanbanItem(props: KanbanItemProps) {
  useConfig(ITEM)
  const place = React.useContext(PlaceContext)
  if (!place) throw new Error(outside(ITEM, [BOARD]))
  checkValue(ITEM, props.value)
  // In the overlay the item is a picture of the dragged one, not a second drop target.
  return place === 'overlay' ? <StillItem {...props} /> : <SortableItem {...props} />
}

function StillItem({
  value,
  asChild,
  asHandle: _asHandle,
  disabled = false,
  className,
  ...props
}: KanbanItemProps) {
  const Comp = asChild ? Slot.Root : 'div'
  return (
    <Comp
      data-slot="kanban-item"
      data-value={String(value)}
      data-disabled={disabled}
      className={cn(disabled && 'opacity-90', className)}
      {...props}
    />
  )
}

function SortableItem({
  value,
  asChild,
  asHandle,
  disabled = false,
  className,
  style,
  ref,
  ...props
}: KanbanItemProps) {
  const config = useConfig(ITEM)
  const sortable = useSortable({ id: value, disabled })
  const { setNodeRef } = sortable
  const setRef = React.useCallback(
    (element: HTMLDivElement | null) => {
      setNodeRef(element)
      if (typeof ref === 'function') ref(element)
      else if (ref) ref.current = element
    },
    [setNodeRef, ref],
  )
  const handle = asHandle && !disabled
  const Comp = asChild ? Slot.Root : 'div'
  return (
    <Comp
      id={`${config.id}-item-${String(value)}`}
      ref={setRef}
      data-slot="kanban-item"
      data-disabled={disabled}
      data-dragging={sortable.isDragging ? '' : undefined}
      style={{
        transform: sortableTransform(sortable.transform),
        transition: sortable.transition,
        ...style,
      }}
      className={cn(
        'outline-none focus-visible:ring-[3px] focus-visible:ring-ring/50',
        handle && 'cursor-grab touch-none select-none',
        handle && sortable.isDragging && !config.flatCursor && 'cursor-grabbing',
        sortable.isDragging && 'opacity-50',
        disabled && 'opacity-90',
        className,
      )}
      {...(handle ? sortable.attributes : {})}
      {...(handle ? sortable.listeners : {})}
      {...props}
    />
  )
}

const dropAnimation: DropAnimation = {
  sideEffects: defaultDropAnimationSideEffects({ styles: { active: { opacity: '0.4' } } }),
}

export interface KanbanOverlayProps extends Omit<React.ComponentProps<typeof DragOverlay>, 'children'> {
  container?: Element | DocumentFragment | null
  children?: React.ReactNode | ((active: { value: UniqueIdentifier; variant: Variant }) => React.ReactNode)
}

export function KanbanOverlay({ container, children, className, ...props }: KanbanOverlayProps) {
  const config = useConfig(OVERLAY)
  const activeId = React.useContext(ActiveContext)
  const items = React.useContext(ItemsContext) ?? {}
  const modifiers = React.useContext(ModifiersContext)
  if (typeof document === 'undefined') return null
  const variant: Variant = activeId != null && activeId in items ? 'column' : 'item'
  const content =
    activeId == null
      ? null
      : typeof children === 'function'
        ? children({ value: activeId, variant })
        : children
  return createPortal(
    <DragOverlay
      modifiers={modifiers}
      dropAnimation={dropAnimation}
      // Its own layer, which exists only while something is dragged: each move shifts that layer
      // instead of painting the page again where the picture was and where it goes.
      className={cn('will-change-transform', !config.flatCursor && 'cursor-grabbing', className)}
      {...props}
    >
      <PlaceContext.Provider value="overlay">{content}</PlaceContext.Provider>
    </DragOverlay>,
    container ?? document.body,
  )
}
