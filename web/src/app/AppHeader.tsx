import {
  Breadcrumb,
  BreadcrumbItem,
  BreadcrumbLink,
  BreadcrumbList,
  BreadcrumbPage,
  BreadcrumbSeparator,
} from '@/components/ui/breadcrumb'
import { Separator } from '@/components/ui/separator'
import { SidebarTrigger } from '@/components/ui/sidebar'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'
import { AssistantSheet } from './AssistantSheet'

/** The row above every signed-in page. */
export function AppHeader({ desktopMac }: { desktopMac: boolean }) {
  const { t } = useTexts()
  const dragRegion = desktopMac ? '' : undefined
  return (
    <header
      data-slot="app-header"
      data-drag-region={dragRegion}
      className={cn(
        'flex h-16 shrink-0 items-center gap-2 transition-[width,height] ease-linear group-data-[sidebar-collapsible=icon]/sidebar-wrapper:h-12',
        desktopMac && 'shell-header-padding',
      )}
    >
      <div
        className={cn(
          'flex items-center gap-2 px-4',
          desktopMac && 'group-data-[sidebar-collapsible=icon]/sidebar-wrapper:ps-20',
        )}
      >
        <SidebarTrigger className="-ms-1" />
        <Separator orientation="vertical" className="me-2 data-[orientation=vertical]:h-4" />
        <Breadcrumb>
          <BreadcrumbList>
            <BreadcrumbItem className="hidden md:block">
              <BreadcrumbLink href="#">Tarmelo</BreadcrumbLink>
            </BreadcrumbItem>
            <BreadcrumbSeparator className="hidden md:block" />
            <BreadcrumbItem>
              <BreadcrumbPage>{t('nav.breadcrumb')}</BreadcrumbPage>
            </BreadcrumbItem>
          </BreadcrumbList>
        </Breadcrumb>
      </div>
      <div className="flex-1" data-drag-region={dragRegion} />
      <div className="flex items-center gap-2 px-4">
        <AssistantSheet />
      </div>
    </header>
  )
}
