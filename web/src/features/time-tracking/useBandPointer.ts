import { useState, type MouseEvent } from 'react'

export interface BandPointer {
  /** The band (bar) under the pointer. */
  index: number
  x: number
  y: number
}

interface Plot {
  left: number
  top: number
  right: number
  bottom: number
}

/**
 * The bar under the pointer of a chart whose bars share equal bands along one axis of the plot:
 * `x` for columns, `y` for rows. Outside the plot there is none.
 */
export function useBandPointer(axis: 'x' | 'y', plot: Plot, band: number, count: number) {
  const [pointer, setPointer] = useState<BandPointer | null>(null)
  const track = (event: MouseEvent<SVGSVGElement>) => {
    const frame = event.currentTarget.getBoundingClientRect()
    const x = event.clientX - frame.left
    const y = event.clientY - frame.top
    const along = axis === 'x' ? x - plot.left : y - plot.top
    const across = axis === 'x' ? y >= plot.top && y <= plot.bottom : x >= plot.left && x <= plot.right
    const index = Math.floor(along / band)
    setPointer(band > 0 && index >= 0 && index < count && across ? { index, x, y } : null)
  }
  return { pointer, track, leave: () => setPointer(null) }
}
