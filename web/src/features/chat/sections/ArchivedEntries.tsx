import { Archive02Icon, ArrowRight01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState, type ReactNode } from 'react'
import { Collapsible, CollapsibleContent, CollapsibleTrigger } from '@/components/ui/collapsible'
import { SidebarMenuButton, SidebarMenuItem, SidebarMenuSub } from '@/components/ui/sidebar'

/** A closed-by-default entry holding a section's archived items; shown only when there are some. */
export function ArchivedEntries({
  label,
  tooltip,
  children,
}: {
  /** The entry's text, with the count. */
  label: string
  tooltip: string
  children: ReactNode
}) {
  const [open, setOpen] = useState(false)
  return (
    <Collapsible open={open} onOpenChange={setOpen} asChild>
      <SidebarMenuItem data-slot="archived-entries">
        <CollapsibleTrigger asChild>
          <SidebarMenuButton tooltip={tooltip} className="text-muted-foreground">
            <HugeiconsIcon icon={Archive02Icon} size={16} />
            <span>{label}</span>
            <HugeiconsIcon
              icon={ArrowRight01Icon}
              aria-hidden
              className="ms-auto size-4 transition-transform duration-200 rtl:rotate-180 data-[open=true]:rotate-90!"
              data-open={open}
            />
          </SidebarMenuButton>
        </CollapsibleTrigger>
        <CollapsibleContent>
          <SidebarMenuSub>{children}</SidebarMenuSub>
        </CollapsibleContent>
      </SidebarMenuItem>
    </Collapsible>
  )
}
