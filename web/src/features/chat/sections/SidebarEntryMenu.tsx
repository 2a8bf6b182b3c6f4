import type { ReactNode } from 'react'
import {
  ContextMenu,
  ContextMenuContent,
  ContextMenuItem,
  ContextMenuTrigger,
} from '@/components/ui/context-menu'

/** A sidebar entry with the one thing its right click offers (archive it, or restore it). */
export function SidebarEntryMenu({
  children,
  label,
  onSelect,
  disabled,
}: {
  /** The entry: an element that takes a ref and the trigger's handlers. */
  children: ReactNode
  label: string
  onSelect: () => void
  disabled?: boolean
}) {
  return (
    <ContextMenu>
      <ContextMenuTrigger asChild>{children}</ContextMenuTrigger>
      <ContextMenuContent>
        <ContextMenuItem disabled={disabled} onSelect={onSelect}>
          {label}
        </ContextMenuItem>
      </ContextMenuContent>
    </ContextMenu>
  )
}
