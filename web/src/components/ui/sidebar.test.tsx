import { act, render, renderHook } from '@testing-library/react'
import { describe, expect, it, vi } from 'vitest'
import { Sidebar, SidebarProvider, useSidebar } from './sidebar'

describe('useSidebar', () => {
  it('refuses to run outside its provider', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {})
    expect(() => renderHook(() => useSidebar())).toThrow('useSidebar must be used within a SidebarProvider.')
  })
})

describe('the sidebar wrapper', () => {
  const wrapperOf = (container: HTMLElement) => container.querySelector('[data-slot="sidebar-wrapper"]')!

  it.each([
    { variant: 'inset', collapsible: 'icon', open: false, shown: 'inset', collapsed: 'icon' },
    { variant: 'sidebar', collapsible: 'icon', open: true, shown: 'sidebar', collapsed: null },
    { variant: 'floating', collapsible: 'offcanvas', open: false, shown: 'floating', collapsed: 'offcanvas' },
    { variant: 'inset', collapsible: 'none', open: false, shown: null, collapsed: null },
  ] as const)(
    'carries a $variant sidebar, $collapsible when collapsed, open $open',
    ({ variant, collapsible, open, shown, collapsed }) => {
      const { container } = render(
        <SidebarProvider open={open}>
          <Sidebar variant={variant} collapsible={collapsible} />
        </SidebarProvider>,
      )
      expect(wrapperOf(container).getAttribute('data-sidebar-variant')).toBe(shown)
      expect(wrapperOf(container).getAttribute('data-sidebar-collapsible')).toBe(collapsed)
    },
  )

  it('follows the sidebar as it collapses and leaves', () => {
    const Frame = ({ open, drawn }: { open: boolean; drawn: boolean }) => (
      <SidebarProvider open={open}>{drawn ? <Sidebar collapsible="icon" /> : null}</SidebarProvider>
    )
    const { container, rerender } = render(<Frame open drawn />)
    expect(wrapperOf(container).getAttribute('data-sidebar-collapsible')).toBeNull()
    rerender(<Frame open={false} drawn />)
    expect(wrapperOf(container).getAttribute('data-sidebar-collapsible')).toBe('icon')
    rerender(<Frame open={false} drawn={false} />)
    expect(wrapperOf(container).getAttribute('data-sidebar-variant')).toBeNull()
    expect(wrapperOf(container).getAttribute('data-sidebar-collapsible')).toBeNull()
  })

  it('carries nothing on a phone, where the sidebar is a sheet', () => {
    const width = window.innerWidth
    act(() => void (window.innerWidth = 500))
    try {
      const { container } = render(
        <SidebarProvider open={false}>
          <Sidebar collapsible="icon" />
        </SidebarProvider>,
      )
      expect(wrapperOf(container).getAttribute('data-sidebar-collapsible')).toBeNull()
      expect(wrapperOf(container).getAttribute('data-sidebar-variant')).toBeNull()
    } finally {
      window.innerWidth = width
    }
  })
})
