import { useMemo } from 'react'
import type { TooltipPayloadEntry } from 'recharts'
import { ChartFrame, ChartTooltipContent, type ChartConfig } from '@/components/ui/chart'
import { hourTicks } from '@/features/time-tracking/hour-ticks'
import { PointerTooltip } from '@/features/time-tracking/PointerTooltip'
import { useBandPointer } from '@/features/time-tracking/useBandPointer'
import { useBoxSize } from '@/features/time-tracking/useBoxSize'

export interface HoursBarRow {
  id: string
  name: string
  hours: number
  color: string
}

interface HoursBarChartProps {
  rows: HoursBarRow[]
  /** The width of the names beside the bars. */
  categoryWidth: number
}

// The plot's place in the drawing: the names on its left, the hour ticks below it.
const TOP = 10
const RIGHT = 30
const TICKS_HEIGHT = 30
const TICK_MARGIN = 8
/** The share of each row's band left empty, half on either side. */
const BAND_GAP = 0.2
const CORNER_RADIUS = 4
/** Names closer together than this would overlap: only every so many are written, the last always. */
const NAME_SPACING = 16

/** A bar from the axis with its right-hand corners rounded. */
function barPath(x: number, y: number, width: number, height: number): string {
  const r = Math.min(CORNER_RADIUS, height / 2, width)
  if (r <= 0) return `M${x},${y}h${width}v${height}h${-width}Z`
  return (
    `M${x},${y}H${x + width - r}A${r},${r},0,0,1,${x + width},${y + r}` +
    `V${y + height - r}A${r},${r},0,0,1,${x + width - r},${y + height}H${x}Z`
  )
}

/** Horizontal bars of hours, one per row, each in its row's colour. */
export function HoursBarChart({ rows, categoryWidth }: HoursBarChartProps) {
  const [plotRef, { width, height }] = useBoxSize<HTMLDivElement>()
  const config: ChartConfig = useMemo(
    () => Object.fromEntries(rows.map((row) => [row.id, { label: row.name, color: row.color }])),
    [rows],
  )
  const ticks = useMemo(() => hourTicks(rows.reduce((max, row) => Math.max(max, row.hours), 0)), [rows])
  const top = ticks[ticks.length - 1] ?? 1
  const plot = { left: categoryWidth, top: TOP, right: width - RIGHT, bottom: height - TICKS_HEIGHT }
  const plotWidth = Math.max(0, plot.right - plot.left)
  const band = rows.length ? Math.max(0, plot.bottom - plot.top) / rows.length : 0
  const { pointer, track, leave } = useBandPointer('y', plot, band, rows.length)
  const xOf = (hours: number) => plot.left + (Math.max(0, hours) / top) * plotWidth
  const nameStep = band > 0 ? Math.max(1, Math.ceil(NAME_SPACING / band)) : 1
  const hovered = pointer ? rows[pointer.index] : undefined
  const line = useMemo(
    (): TooltipPayloadEntry[] =>
      hovered
        ? [
            {
              name: 'hours',
              dataKey: 'hours',
              value: hovered.hours,
              color: hovered.color,
              payload: hovered,
              graphicalItemId: 'hours',
            },
          ]
        : [],
    [hovered],
  )

  return (
    // Charts read left to right in every language: their axes and labels are laid out for it.
    <ChartFrame config={config} dir="ltr" className="h-[300px] w-full">
      <div ref={plotRef} className="relative h-full w-full">
        {width > 0 && height > 0 ? (
          <svg
            width={width}
            height={height}
            className="absolute inset-0"
            onMouseMove={track}
            onMouseLeave={leave}
          >
            <g className="stroke-border" strokeDasharray="3 3">
              {ticks.map((tick) => (
                <line key={tick} x1={xOf(tick)} x2={xOf(tick)} y1={plot.top} y2={plot.bottom} />
              ))}
            </g>
            <g className="fill-muted-foreground">
              {ticks.map((tick) => (
                <text
                  key={tick}
                  data-slot="hour-tick"
                  x={xOf(tick)}
                  y={plot.bottom + TICK_MARGIN}
                  dy="0.71em"
                  textAnchor="middle"
                >
                  {`${tick}h`}
                </text>
              ))}
              {rows.map((row, index) =>
                (rows.length - 1 - index) % nameStep === 0 ? (
                  <text
                    key={row.id}
                    data-slot="bar-name"
                    x={plot.left - TICK_MARGIN}
                    y={plot.top + band * (index + 0.5)}
                    dy="0.355em"
                    textAnchor="end"
                  >
                    {row.name}
                  </text>
                ) : null,
              )}
            </g>
            {rows.map((row, index) => (
              <path
                key={row.id}
                data-testid="hours-bar"
                d={barPath(
                  plot.left,
                  plot.top + band * (index + BAND_GAP / 2),
                  xOf(row.hours) - plot.left,
                  band * (1 - BAND_GAP),
                )}
                fill={row.color}
              />
            ))}
          </svg>
        ) : null}
        {pointer && hovered ? (
          <PointerTooltip x={pointer.x} y={pointer.y} width={width}>
            <ChartTooltipContent
              active
              label={hovered.name}
              payload={line}
              hideIndicator
              formatter={(value) => <span className="font-mono">{`${String(value)}h`}</span>}
            />
          </PointerTooltip>
        ) : null}
      </div>
    </ChartFrame>
  )
}
