import { useCallback, useEffect, useRef, useState, type MouseEvent } from 'react'

interface DragToScrollOptions {
  scrollSpeed?: number
  /** Presses inside these elements are theirs, not the board's. */
  excludeSelectors?: string[]
}

/** Scrolls a container sideways while its background is dragged with the main mouse button. */
export function useDragToScroll({ scrollSpeed = 1.5, excludeSelectors = [] }: DragToScrollOptions = {}) {
  const scrollContainerRef = useRef<HTMLDivElement | null>(null)
  const [isScrolling, setIsScrolling] = useState(false)
  const press = useRef<{ startX: number; pageX: number; scrollLeft: number; scrolling: boolean } | null>(null)
  const exclusions = excludeSelectors.join(',')

  const end = useCallback(() => {
    press.current = null
    setIsScrolling(false)
  }, [])

  useEffect(() => end, [end])

  const onMouseDown = useCallback(
    (event: MouseEvent) => {
      const container = scrollContainerRef.current
      if (event.button !== 0 || !container) return
      const target = event.target as Element
      if (exclusions && target.closest(exclusions)) return
      if (target.closest('[draggable="true"]')) return
      press.current = {
        startX: event.pageX - container.offsetLeft,
        pageX: event.pageX,
        scrollLeft: container.scrollLeft,
        scrolling: false,
      }
    },
    [exclusions],
  )

  const onMouseMove = useCallback(
    (event: MouseEvent) => {
      const container = scrollContainerRef.current
      const state = press.current
      if (!state || !container) return
      if (!state.scrolling) {
        if (Math.abs(event.pageX - state.pageX) > 10) {
          state.scrolling = true
          setIsScrolling(true)
        }
        return
      }
      const walk = (event.pageX - container.offsetLeft - state.startX) * scrollSpeed
      container.scrollLeft = state.scrollLeft - walk
      event.preventDefault()
      event.stopPropagation()
    },
    [scrollSpeed],
  )

  return {
    scrollContainerRef,
    isScrolling,
    handlers: { onMouseDown, onMouseMove, onMouseUp: end, onMouseLeave: end },
  }
}
