import { createContext, useContext, useEffect, useRef, useState, type ReactNode } from 'react'

/** The first cards of a column are drawn at once; the rest when they come near the window. */
export const EAGER_CARDS = 12
// About one card, so a column keeps its height and its scroll position before its cards are drawn.
const PLACEHOLDER_HEIGHT = 88
const NEAR = '800px'

/** The cards a board has drawn once: a card moved to another column stays drawn there. */
export const DrawnCardsContext = createContext<Set<string>>(new Set())

type Seen = () => void
let observer: IntersectionObserver | null = null
const waiting = new Map<Element, Seen>()

// One observer for every waiting card of the page.
function watch(element: Element, seen: Seen): () => void {
  observer ??= new IntersectionObserver(
    (entries) => {
      for (const entry of entries) {
        if (!entry.isIntersecting) continue
        waiting.get(entry.target)?.()
        waiting.delete(entry.target)
        observer?.unobserve(entry.target)
      }
    },
    { rootMargin: NEAR },
  )
  waiting.set(element, seen)
  observer.observe(element)
  return () => {
    waiting.delete(element)
    observer?.unobserve(element)
  }
}

/**
 * A card far from the window is a plain box of a card's height until it comes near, so a long board
 * draws and drags only what can be seen; once drawn, a card stays drawn.
 */
export function CardInView({
  taskId,
  eager,
  children,
}: {
  taskId: string
  eager: boolean
  children: ReactNode
}) {
  const drawn = useContext(DrawnCardsContext)
  const [near, setNear] = useState(() => eager || drawn.has(taskId))
  const box = useRef<HTMLDivElement>(null)
  useEffect(() => {
    if (near || !box.current) return
    return watch(box.current, () => setNear(true))
  }, [near])
  if (!near) return <div ref={box} data-task-id={taskId} style={{ height: PLACEHOLDER_HEIGHT }} />
  drawn.add(taskId)
  return children
}
