import { renderHook } from '@testing-library/react'
import { describe, expect, it, vi } from 'vitest'
import { useSidebar } from './sidebar'

describe('useSidebar', () => {
  it('refuses to run outside its provider', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {})
    expect(() => renderHook(() => useSidebar())).toThrow('useSidebar must be used within a SidebarProvider.')
  })
})
