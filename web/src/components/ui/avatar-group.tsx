import type * as React from 'react'
import { Children, isValidElement } from 'react'
import { Slot } from 'radix-ui'
import { cn } from '@/lib/utils'

type Orientation = 'horizontal' | 'vertical'
type Direction = 'ltr' | 'rtl'

/** Which children show: all of them, or the first `max` - 1 and a bubble for the hidden rest. */
export function avatarGroupLayout(count: number, max: number | undefined): { shown: number; hidden: number } {
  if (max === undefined || count <= max) return { shown: count, hidden: 0 }
  const shown = Math.max(max - 1, 0)
  return { shown, hidden: count - shown }
}

/**
 * The cut-out an item gets where its neighbour overlaps it: a circle of the item's radius centred
 * just outside the item on the neighbour's side. The first item (the last with `reverse`) has none.
 */
export function avatarGroupMask(
  size: number,
  orientation: Orientation,
  dir: Direction,
  reverse: boolean,
): string {
  const radius = size / 2
  const offset = size / 4 + size / 10
  // Without `reverse` the neighbour before the item overlaps it: before is the left (top) in ltr.
  const before = (dir === 'ltr') !== reverse
  const outside = before ? `-${offset}px` : `${size + offset}px`
  const [x, y] = orientation === 'horizontal' ? [outside, '50%'] : ['50%', outside]
  return `radial-gradient(circle ${radius}px at ${x} ${y}, transparent 99%, white 100%)`
}

export interface AvatarGroupProps extends React.ComponentProps<'div'> {
  orientation?: Orientation
  dir?: Direction
  /** Each item's width and height in pixels. */
  size?: number
  /** At most this many items; past it the last one is a "+N" bubble. */
  max?: number
  reverse?: boolean
  renderOverflow?: (hidden: number) => React.ReactNode
  asChild?: boolean
}

/** Overlapping avatars in a row (or column), each cut out where its neighbour lies over it. */
export function AvatarGroup({
  orientation = 'horizontal',
  dir = 'ltr',
  size = 40,
  max,
  reverse = false,
  renderOverflow,
  asChild = false,
  className,
  children,
  ...props
}: AvatarGroupProps) {
  const items = Children.toArray(children).filter(isValidElement)
  const { shown, hidden } = avatarGroupLayout(items.length, max)
  const visible: React.ReactNode[] = items.slice(0, shown)
  if (hidden > 0)
    visible.push(
      renderOverflow ? (
        renderOverflow(hidden)
      ) : (
        <span
          key="overflow"
          data-slot="avatar-group-overflow"
          className="flex size-full items-center justify-center rounded-full bg-muted text-xs font-medium text-muted-foreground"
        >
          +{hidden}
        </span>
      ),
    )
  const mask = avatarGroupMask(size, orientation, dir, reverse)
  const uncut = reverse ? visible.length - 1 : 0
  const Comp = asChild ? Slot.Root : 'div'
  return (
    <Comp
      data-slot="avatar-group"
      data-orientation={orientation}
      // The order is laid out here, whatever the page's direction: `dir` reverses it.
      dir="ltr"
      className={cn(
        'flex items-center',
        orientation === 'horizontal' ? '-space-x-1' : 'flex-col -space-y-1',
        orientation === 'horizontal' && dir === 'rtl' && 'flex-row-reverse space-x-reverse',
        orientation === 'vertical' && dir === 'rtl' && 'flex-col-reverse space-y-reverse',
        className,
      )}
      {...props}
    >
      {visible.map((item, index) => (
        <div
          key={index}
          data-slot="avatar-group-item"
          // Round content clips itself (a bare image is clipped here): a masked item would also clip
          // to its own rounded corners, and so cut off a badge on the avatar's edge.
          className="relative shrink-0 [&>img]:size-full [&>img]:rounded-full [&>img]:object-cover"
          style={{
            width: size,
            height: size,
            // The item that overlaps lies above its neighbour, so what sticks out of it (a presence dot) shows.
            zIndex: reverse ? index + 1 : visible.length - index,
            ...(index === uncut ? {} : { maskImage: mask, WebkitMaskImage: mask }),
          }}
        >
          {item}
        </div>
      ))}
    </Comp>
  )
}
