import { SidebarMenuButton, SidebarMenuItem } from './sidebar'

/** A quiet line in a sidebar group where its entries would be ("Loading...", "No channels yet"). */
export function SidebarNotice({ children }: { children: string }) {
  return (
    <SidebarMenuItem>
      <SidebarMenuButton disabled>
        <span className="text-muted-foreground">{children}</span>
      </SidebarMenuButton>
    </SidebarMenuItem>
  )
}
