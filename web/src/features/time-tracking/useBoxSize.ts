import { useCallback, useState } from 'react'

export interface BoxSize {
  width: number
  height: number
}

/**
 * The size of the element the returned ref is given, measured once as it mounts and again when it
 * changes; zero until then.
 */
export function useBoxSize<T extends HTMLElement>(): [(element: T | null) => void, BoxSize] {
  const [size, setSize] = useState<BoxSize>({ width: 0, height: 0 })
  const ref = useCallback((element: T | null) => {
    if (!element) return
    const publish = () => {
      const width = element.clientWidth
      const height = element.clientHeight
      setSize((current) =>
        current.width === width && current.height === height ? current : { width, height },
      )
    }
    publish()
    const observer = new ResizeObserver(publish)
    observer.observe(element)
    return () => observer.disconnect()
  }, [])
  return [ref, size]
}
