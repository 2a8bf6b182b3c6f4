import { useEffect, useRef, useState } from 'react'

/**
 * The value as of the last animation frame: however often it changes in between, whoever reads it
 * renders at most once a frame. A streamed answer changes with every chunk, and drawing its
 * markdown takes tens of milliseconds once it is long.
 */
export function useOncePerFrame<T>(value: T): T {
  const [shown, setShown] = useState(value)
  const latest = useRef(value)
  const frame = useRef<number | null>(null)
  useEffect(() => {
    latest.current = value
    if (frame.current !== null) return
    frame.current = requestAnimationFrame(() => {
      frame.current = null
      setShown(latest.current)
    })
  }, [value])
  useEffect(
    () => () => {
      if (frame.current !== null) cancelAnimationFrame(frame.current)
    },
    [],
  )
  return shown
}
