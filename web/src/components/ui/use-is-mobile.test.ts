import { act, renderHook } from '@testing-library/react'
import { afterEach, describe, expect, it, vi } from 'vitest'
import { useIsMobile } from './use-is-mobile'

function setViewport(width: number) {
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: width })
}

describe('useIsMobile', () => {
  const listeners: Array<() => void> = []
  afterEach(() => {
    listeners.length = 0
  })

  function stubMatchMedia() {
    vi.spyOn(window, 'matchMedia').mockImplementation(
      (query: string) =>
        ({
          media: query,
          matches: false,
          addEventListener: (_type: string, listener: () => void) => listeners.push(listener),
          removeEventListener: vi.fn(),
        }) as unknown as MediaQueryList,
    )
  }

  it.each([
    [768, false],
    [767, true],
  ])('at %dpx wide answers %s', (width, expected) => {
    stubMatchMedia()
    setViewport(width)
    const { result } = renderHook(() => useIsMobile())
    expect(result.current).toBe(expected)
    expect(window.matchMedia).toHaveBeenCalledWith('(max-width: 767px)')
  })

  it('follows a change of the viewport', () => {
    stubMatchMedia()
    setViewport(1024)
    const { result } = renderHook(() => useIsMobile())
    expect(result.current).toBe(false)
    setViewport(500)
    act(() => listeners.forEach((listener) => listener()))
    expect(result.current).toBe(true)
  })
})
