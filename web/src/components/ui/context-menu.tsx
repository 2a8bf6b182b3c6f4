import { cloneElement, useLayoutEffect, useRef, useState } from 'react'
import type * as React from 'react'
import { ContextMenu as ContextMenuPrimitive } from 'radix-ui'
import { CheckIcon, ChevronRightIcon, DotFilledIcon } from '@radix-ui/react-icons'
import { cn } from '@/lib/utils'
import { menuClasses } from './dropdown-menu'

export function ContextMenu(props: React.ComponentProps<typeof ContextMenuPrimitive.Root>) {
  return <ContextMenuPrimitive.Root data-slot="context-menu" {...props} />
}

export function ContextMenuTrigger(props: React.ComponentProps<typeof ContextMenuPrimitive.Trigger>) {
  return <ContextMenuPrimitive.Trigger data-slot="context-menu-trigger" {...props} />
}

export function ContextMenuGroup(props: React.ComponentProps<typeof ContextMenuPrimitive.Group>) {
  return <ContextMenuPrimitive.Group data-slot="context-menu-group" {...props} />
}

export function ContextMenuContent({
  className,
  ...props
}: React.ComponentProps<typeof ContextMenuPrimitive.Content>) {
  return (
    <ContextMenuPrimitive.Portal>
      <ContextMenuPrimitive.Content
        data-slot="context-menu-content"
        className={cn(
          menuClasses.content,
          'max-h-(--radix-context-menu-content-available-height) origin-(--radix-context-menu-content-transform-origin)',
          className,
        )}
        {...props}
      />
    </ContextMenuPrimitive.Portal>
  )
}

export function ContextMenuItem({
  className,
  inset,
  variant = 'default',
  ...props
}: React.ComponentProps<typeof ContextMenuPrimitive.Item> & {
  inset?: boolean
  variant?: 'default' | 'destructive'
}) {
  return (
    <ContextMenuPrimitive.Item
      data-slot="context-menu-item"
      data-inset={inset || undefined}
      data-variant={variant}
      className={cn(menuClasses.item, className)}
      {...props}
    />
  )
}

export function ContextMenuCheckboxItem({
  className,
  children,
  ...props
}: React.ComponentProps<typeof ContextMenuPrimitive.CheckboxItem>) {
  return (
    <ContextMenuPrimitive.CheckboxItem
      data-slot="context-menu-checkbox-item"
      className={cn(menuClasses.choiceItem, className)}
      {...props}
    >
      <span className={menuClasses.choiceMark}>
        <ContextMenuPrimitive.ItemIndicator>
          <CheckIcon aria-hidden />
        </ContextMenuPrimitive.ItemIndicator>
      </span>
      {children}
    </ContextMenuPrimitive.CheckboxItem>
  )
}

export function ContextMenuRadioGroup(props: React.ComponentProps<typeof ContextMenuPrimitive.RadioGroup>) {
  return <ContextMenuPrimitive.RadioGroup data-slot="context-menu-radio-group" {...props} />
}

export function ContextMenuRadioItem({
  className,
  children,
  ...props
}: React.ComponentProps<typeof ContextMenuPrimitive.RadioItem>) {
  return (
    <ContextMenuPrimitive.RadioItem
      data-slot="context-menu-radio-item"
      className={cn(menuClasses.choiceItem, className)}
      {...props}
    >
      <span className={menuClasses.choiceMark}>
        <ContextMenuPrimitive.ItemIndicator>
          <DotFilledIcon aria-hidden className="size-4 fill-current" />
        </ContextMenuPrimitive.ItemIndicator>
      </span>
      {children}
    </ContextMenuPrimitive.RadioItem>
  )
}

export function ContextMenuLabel({
  className,
  inset,
  ...props
}: React.ComponentProps<typeof ContextMenuPrimitive.Label> & { inset?: boolean }) {
  return (
    <ContextMenuPrimitive.Label
      data-slot="context-menu-label"
      data-inset={inset || undefined}
      className={cn(menuClasses.label, 'text-foreground', className)}
      {...props}
    />
  )
}

export function ContextMenuSeparator({
  className,
  ...props
}: React.ComponentProps<typeof ContextMenuPrimitive.Separator>) {
  return (
    <ContextMenuPrimitive.Separator
      data-slot="context-menu-separator"
      className={cn(menuClasses.separator, className)}
      {...props}
    />
  )
}

export function ContextMenuShortcut({ className, ...props }: React.ComponentProps<'span'>) {
  return <span data-slot="context-menu-shortcut" className={cn(menuClasses.shortcut, className)} {...props} />
}

export function ContextMenuSub(props: React.ComponentProps<typeof ContextMenuPrimitive.Sub>) {
  return <ContextMenuPrimitive.Sub data-slot="context-menu-sub" {...props} />
}

export function ContextMenuSubTrigger({
  className,
  inset,
  children,
  ...props
}: React.ComponentProps<typeof ContextMenuPrimitive.SubTrigger> & { inset?: boolean }) {
  return (
    <ContextMenuPrimitive.SubTrigger
      data-slot="context-menu-sub-trigger"
      data-inset={inset || undefined}
      className={cn(menuClasses.subTrigger, className)}
      {...props}
    >
      {children}
      <ChevronRightIcon aria-hidden className={menuClasses.subChevron} />
    </ContextMenuPrimitive.SubTrigger>
  )
}

export function ContextMenuSubContent({
  className,
  ...props
}: React.ComponentProps<typeof ContextMenuPrimitive.SubContent>) {
  return (
    <ContextMenuPrimitive.Portal>
      <ContextMenuPrimitive.SubContent
        data-slot="context-menu-sub-content"
        className={cn(
          menuClasses.content,
          'origin-(--radix-context-menu-content-transform-origin) shadow-lg',
          className,
        )}
        {...props}
      />
    </ContextMenuPrimitive.Portal>
  )
}

/**
 * A context menu for what a page draws many times over (the cards of a board): until the first
 * right click its trigger is the bare child, as the menu's machinery listens to the whole document
 * for each menu mounted. That click mounts the menu, which then opens where it was made.
 */
export function DeferredContextMenu({
  children,
  menu,
}: {
  /** The trigger: an element that takes a ref and an `onContextMenu` handler. */
  children: React.ReactElement<React.HTMLAttributes<HTMLElement>>
  /** The menu's content (`ContextMenuContent`). */
  menu: React.ReactNode
}) {
  const [openedAt, setOpenedAt] = useState<{ x: number; y: number } | null>(null)
  const trigger = useRef<HTMLElement>(null)
  useLayoutEffect(() => {
    if (!openedAt) return
    trigger.current?.dispatchEvent(
      new MouseEvent('contextmenu', {
        bubbles: true,
        cancelable: true,
        clientX: openedAt.x,
        clientY: openedAt.y,
      }),
    )
  }, [openedAt])
  if (!openedAt)
    return cloneElement(children, {
      onContextMenu: (event: React.MouseEvent<HTMLElement>) => {
        children.props.onContextMenu?.(event)
        event.preventDefault()
        setOpenedAt({ x: event.clientX, y: event.clientY })
      },
    })
  return (
    <ContextMenu>
      <ContextMenuTrigger asChild ref={trigger}>
        {children}
      </ContextMenuTrigger>
      {menu}
    </ContextMenu>
  )
}
