import { useCallback, useState } from 'react'

export interface BoxSize {
  width: number
  height: number
}

/**
 * The content size of the element the returned ref is given, zero until it is first laid out. The
 * size comes from the browser's own report after layout: reading it while the page is being
 * changed would make the browser lay the page out again on the spot, once per chart.
 */
export function useBoxSize<T extends HTMLElement>(): [(element: T | null) => void, BoxSize] {
  const [size, setSize] = useState<BoxSize>({ width: 0, height: 0 })
  const ref = useCallback((element: T | null) => {
    if (!element) return
    const observer = new ResizeObserver(([entry]) => {
      if (!entry) return
      const { width, height } = entry.contentRect
      setSize((current) =>
        current.width === width && current.height === height ? current : { width, height },
      )
    })
    observer.observe(element)
    return () => observer.disconnect()
  }, [])
  return [ref, size]
}
