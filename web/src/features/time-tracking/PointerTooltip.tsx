import type { ReactNode } from 'react'

interface PointerTooltipProps {
  /** The pointer in the chart's box. */
  x: number
  y: number
  /** The chart's width: past its middle the tooltip opens to the pointer's left, so it stays inside. */
  width: number
  children: ReactNode
}

/** A chart's tooltip beside the pointer, never in its way. */
export function PointerTooltip({ x, y, width, children }: PointerTooltipProps) {
  return (
    <div
      className="pointer-events-none absolute z-10"
      style={x > width / 2 ? { right: width - x + 10, top: y + 10 } : { left: x + 10, top: y + 10 }}
    >
      {children}
    </div>
  )
}
