/** Where a bar stands: its top left corner and size, its height standing for the whole stack. */
export interface BarBox {
  x: number
  y: number
  width: number
  height: number
}

/** One series' part of a bar: its top, its height and the radius of its top corners. */
export interface StackSegment {
  id: string
  y: number
  height: number
  radius: number
}

/** The radius of the stack's top corners, drawn on the last series only. */
const TOP_RADIUS = 4

/**
 * Splits a bar into its series' segments, the first at the bottom, each as tall as its share of
 * the bar. Series without hours in the row draw nothing; the last series' segment has its top
 * corners rounded (never more than half its width or its height), and a stack whose last series
 * has no hours in that row keeps square corners.
 */
export function stackSegments(
  box: BarBox,
  seriesIds: readonly string[],
  row: Readonly<Record<string, string | number>>,
): StackSegment[] {
  const hoursOf = (id: string) => {
    const value = Number(row[id] ?? 0)
    return value > 0 ? value : 0
  }
  const total = seriesIds.reduce((sum, id) => sum + hoursOf(id), 0)
  if (total <= 0 || box.height <= 0 || box.width <= 0) return []
  const pixelsPerHour = box.height / total
  const lastId = seriesIds[seriesIds.length - 1]
  const segments: StackSegment[] = []
  let bottom = box.y + box.height
  for (const id of seriesIds) {
    const hours = hoursOf(id)
    if (hours === 0) continue
    const height = hours * pixelsPerHour
    const radius = id === lastId ? Math.min(TOP_RADIUS, box.width / 2, height) : 0
    segments.push({ id, y: bottom - height, height, radius })
    bottom -= height
  }
  return segments
}

/** A segment's outline as SVG path data, its top corners rounded by its radius. */
export function segmentPath(x: number, width: number, { y, height, radius: r }: StackSegment): string {
  if (r <= 0) return `M${x},${y}h${width}v${height}h${-width}Z`
  return (
    `M${x},${y + height}V${y + r}A${r},${r},0,0,1,${x + r},${y}` +
    `H${x + width - r}A${r},${r},0,0,1,${x + width},${y + r}V${y + height}Z`
  )
}
