import { cloneElement, useState } from 'react'
import type * as React from 'react'
import { Tooltip as TooltipPrimitive } from 'radix-ui'
import { cn } from '@/lib/utils'

export function TooltipProvider({
  delayDuration = 0,
  ...props
}: React.ComponentProps<typeof TooltipPrimitive.Provider>) {
  return <TooltipPrimitive.Provider data-slot="tooltip-provider" delayDuration={delayDuration} {...props} />
}

/** Brings its own provider, so a tooltip opens at once wherever it is used. */
export function Tooltip(props: React.ComponentProps<typeof TooltipPrimitive.Root>) {
  return (
    <TooltipProvider>
      <TooltipPrimitive.Root data-slot="tooltip" {...props} />
    </TooltipProvider>
  )
}

export function TooltipTrigger(props: React.ComponentProps<typeof TooltipPrimitive.Trigger>) {
  return <TooltipPrimitive.Trigger data-slot="tooltip-trigger" {...props} />
}

export function TooltipContent({
  className,
  sideOffset = 0,
  children,
  ...props
}: React.ComponentProps<typeof TooltipPrimitive.Content>) {
  return (
    <TooltipPrimitive.Portal>
      <TooltipPrimitive.Content
        data-slot="tooltip-content"
        sideOffset={sideOffset}
        className={cn(
          'z-50 w-fit origin-(--radix-tooltip-content-transform-origin) animate-in rounded-md bg-foreground px-3 py-1.5 text-xs text-balance text-background fade-in-0 zoom-in-95 data-[side=bottom]:slide-in-from-top-2 data-[side=left]:slide-in-from-right-2 data-[side=right]:slide-in-from-left-2 data-[side=top]:slide-in-from-bottom-2 data-[state=closed]:animate-out data-[state=closed]:fade-out-0 data-[state=closed]:zoom-out-95',
          className,
        )}
        {...props}
      >
        {children}
        <TooltipPrimitive.Arrow className="z-50 size-2.5 translate-y-[calc(-50%_-_2px)] rotate-45 rounded-[2px] bg-foreground fill-foreground" />
      </TooltipPrimitive.Content>
    </TooltipPrimitive.Portal>
  )
}

/**
 * A tooltip for what a page draws many times over (the people on board cards): its machinery
 * mounts when the pointer first comes or moves over the trigger without a button held (a drag
 * passing by mounts none) or focus first reaches it, and it is open from then while either lasts.
 * Moving counts as coming: an outer one opening draws this trigger again under the pointer, which
 * then enters it no more.
 */
export function DeferredTooltip({
  children,
  content,
  contentProps,
}: {
  /** The trigger: an element that takes a ref and pointer and focus handlers. */
  children: React.ReactElement<React.HTMLAttributes<HTMLElement>>
  content: React.ReactNode
  contentProps?: Omit<React.ComponentProps<typeof TooltipPrimitive.Content>, 'children'>
}) {
  const [open, setOpen] = useState<boolean | null>(null)
  const { onPointerEnter, onPointerMove, onPointerLeave, onFocus, onBlur } = children.props
  const trigger = cloneElement(children, {
    onPointerEnter: (event: React.PointerEvent<HTMLElement>) => {
      onPointerEnter?.(event)
      if (event.buttons === 0) setOpen(true)
    },
    onPointerMove: (event: React.PointerEvent<HTMLElement>) => {
      onPointerMove?.(event)
      if (event.buttons === 0 && open === null) setOpen(true)
    },
    onPointerLeave: (event: React.PointerEvent<HTMLElement>) => {
      onPointerLeave?.(event)
      setOpen((was) => (was === null ? null : false))
    },
    onFocus: (event: React.FocusEvent<HTMLElement>) => {
      onFocus?.(event)
      setOpen(true)
    },
    onBlur: (event: React.FocusEvent<HTMLElement>) => {
      onBlur?.(event)
      setOpen((was) => (was === null ? null : false))
    },
  })
  if (open === null) return trigger
  return (
    <Tooltip open={open} onOpenChange={setOpen}>
      <TooltipTrigger asChild>{trigger}</TooltipTrigger>
      <TooltipContent {...contentProps}>{content}</TooltipContent>
    </Tooltip>
  )
}
