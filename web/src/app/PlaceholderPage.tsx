import { Outlet } from '@tanstack/react-router'
import type { ReactNode } from 'react'

interface PlaceholderPageProps {
  title: string
  /** Layout pages keep rendering their child pages below the title. */
  withOutlet?: boolean
  /** The parts of the page already built, below the title. */
  children?: ReactNode
}

/** Stands for a page that is not built yet: its title only. */
export function PlaceholderPage({ title, withOutlet = false, children }: PlaceholderPageProps) {
  return (
    <div data-slot="placeholder-page" className="flex flex-1 flex-col gap-4 overflow-auto p-6">
      <h1 className="text-2xl font-semibold">{title}</h1>
      {children}
      {withOutlet ? <Outlet /> : null}
    </div>
  )
}
