import {
  useEffect,
  useLayoutEffect,
  useRef,
  useState,
  type MouseEvent as ReactMouseEvent,
  type RefObject,
} from 'react'
import { useLanguageStore } from '@/stores/language-store'
import {
  clampWidgetPosition,
  parseStoredPosition,
  placeForDirection,
  POSITION_STORAGE_KEY,
  type PlacedWidget,
} from './timer-widget-layout'

function storePosition(position: PlacedWidget | null): void {
  if (position) localStorage.setItem(POSITION_STORAGE_KEY, JSON.stringify(position))
  else localStorage.removeItem(POSITION_STORAGE_KEY)
}

/**
 * Where the floating card sits and how it is dragged. A drag that moved the card swallows the click
 * that ends it, so moving the card never opens its board.
 */
export function useWidgetPlacement(card: RefObject<HTMLElement | null>) {
  const direction = useLanguageStore((state) => state.direction)
  const [position, setPosition] = useState<PlacedWidget | null>(() =>
    parseStoredPosition(localStorage.getItem(POSITION_STORAGE_KEY)),
  )
  const [dragging, setDragging] = useState(false)
  const offset = useRef({ x: 0, y: 0 })
  const moved = useRef(false)
  const latest = useRef(position)
  useEffect(() => {
    latest.current = position
  }, [position])

  // A stored place is checked against the window and the text direction on mount, whenever the
  // window changes size and whenever the direction flips, before the card is drawn in the old place.
  useLayoutEffect(() => {
    const fitWindow = () => {
      const stored = latest.current
      const element = card.current
      if (!stored || !element) return
      const next = placeForDirection(stored, direction, element.offsetWidth, element.offsetHeight)
      if (next.x === stored.x && next.y === stored.y && next.dir === stored.dir) return
      latest.current = next
      setPosition(next)
      storePosition(next)
    }
    fitWindow()
    window.addEventListener('resize', fitWindow)
    return () => window.removeEventListener('resize', fitWindow)
  }, [card, direction])

  useEffect(() => {
    if (!dragging) return
    const move = (event: MouseEvent) => {
      const element = card.current
      if (!element) return
      moved.current = true
      const place = clampWidgetPosition(
        event.clientX - offset.current.x,
        event.clientY - offset.current.y,
        element.offsetWidth,
        element.offsetHeight,
      )
      setPosition({ ...place, dir: direction })
    }
    const release = () => {
      setDragging(false)
      storePosition(latest.current)
    }
    window.addEventListener('mousemove', move)
    window.addEventListener('mouseup', release)
    return () => {
      window.removeEventListener('mousemove', move)
      window.removeEventListener('mouseup', release)
    }
  }, [dragging, card, direction])

  const startDrag = (event: ReactMouseEvent) => {
    event.preventDefault()
    event.stopPropagation()
    const rect = card.current?.getBoundingClientRect()
    if (!rect) return
    offset.current = { x: event.clientX - rect.left, y: event.clientY - rect.top }
    moved.current = false
    setDragging(true)
  }

  const resetPosition = () => {
    setPosition(null)
    storePosition(null)
  }

  /** Whether a click on the card ends a drag that moved it; asking forgets the drag. */
  const clickEndsDrag = () => {
    const wasMoved = moved.current
    moved.current = false
    return wasMoved
  }

  return { position, dragging, startDrag, resetPosition, clickEndsDrag }
}
