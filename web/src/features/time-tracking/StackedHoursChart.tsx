import { useMemo } from 'react'
import type { LegendPayload, TooltipPayloadEntry } from 'recharts'
import { ChartFrame, ChartLegendContent, ChartTooltipContent, type ChartConfig } from '@/components/ui/chart'
import { useTexts } from '@/lib/use-texts'
import { bucketLabel } from './bucket-label'
import { hourTicks } from './hour-ticks'
import { PointerTooltip } from './PointerTooltip'
import { segmentPath, stackSegments } from './stack-segments'
import type { ChartGranularity } from './time-buckets'
import { useBandPointer } from './useBandPointer'
import { useBoxSize } from './useBoxSize'

type ChartRow = Record<string, string | number>

interface StackedHoursChartProps {
  /** One row per bar: its axis `label` and the hours of each series under the series' id. */
  data: ChartRow[]
  /** The series' labels and colours, by id. */
  config: ChartConfig
  /** The series from the bottom of each bar up. */
  seriesIds: readonly string[]
  /** Days or weeks, for the bars' labels in the page's language. */
  granularity: ChartGranularity
}

// The plot's place in the drawing: room for the hour ticks on the left and the bar labels below.
const AXIS_WIDTH = 60
const LABELS_HEIGHT = 30
const TOP = 10
const RIGHT = 10
const TICK_MARGIN = 8
/** The share of each bar's band left empty, half on either side. */
const BAND_GAP = 0.2

const seriesColor = (id: string) => `var(--color-${id})`
const hoursOf = (row: ChartRow, id: string) => Number(row[id] ?? 0)

/**
 * Bars of hours, one per day or week, stacked by series (flows or members) with a legend. Drawn as
 * plain SVG: a busy team's fifty members stack in every bar, and one path per member and bar is
 * all there is to draw.
 */
export function StackedHoursChart({ data, config, seriesIds, granularity }: StackedHoursChartProps) {
  const { t, language } = useTexts()
  const labelOf = (index: number) => bucketLabel(String(data[index]!.date), index, granularity, language, t)
  const [plotRef, { width, height }] = useBoxSize<HTMLDivElement>()
  const ticks = useMemo(() => {
    const tallest = data.reduce(
      (max, row) =>
        Math.max(
          max,
          seriesIds.reduce((sum, id) => sum + Math.max(0, hoursOf(row, id)), 0),
        ),
      0,
    )
    return hourTicks(tallest)
  }, [data, seriesIds])
  const top = ticks[ticks.length - 1] ?? 1
  const plot = { left: AXIS_WIDTH, top: TOP, right: width - RIGHT, bottom: height - LABELS_HEIGHT }
  const plotWidth = Math.max(0, plot.right - plot.left)
  const plotHeight = Math.max(0, plot.bottom - plot.top)
  const band = data.length ? plotWidth / data.length : 0
  const { pointer, track, leave } = useBandPointer('x', plot, band, data.length)
  const yOf = (hours: number) => plot.bottom - (hours / top) * plotHeight
  const bars = useMemo(
    () =>
      data.map((row, index) => {
        const total = seriesIds.reduce((sum, id) => sum + Math.max(0, hoursOf(row, id)), 0)
        const barHeight = (total / top) * plotHeight
        const box = {
          x: plot.left + band * (index + BAND_GAP / 2),
          y: plot.bottom - barHeight,
          width: band * (1 - BAND_GAP),
          height: barHeight,
        }
        return { box, segments: stackSegments(box, seriesIds, row) }
      }),
    [data, seriesIds, top, plotHeight, plot.left, plot.bottom, band],
  )
  const legend = useMemo(
    (): LegendPayload[] =>
      seriesIds.map((id) => ({ value: id, dataKey: id, type: 'rect', color: seriesColor(id) })),
    [seriesIds],
  )
  const hovered = pointer ? data[pointer.index] : undefined
  const lines = useMemo(
    (): TooltipPayloadEntry[] =>
      hovered
        ? seriesIds.map((id) => ({
            name: id,
            dataKey: id,
            value: hovered[id] ?? 0,
            color: seriesColor(id),
            payload: hovered,
            graphicalItemId: id,
          }))
        : [],
    [hovered, seriesIds],
  )

  return (
    // Charts read left to right in every language: their axes and labels are laid out for it.
    <ChartFrame config={config} dir="ltr" className="flex h-[300px] w-full flex-col">
      <div ref={plotRef} className="relative min-h-0 flex-1">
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
                <line key={tick} x1={plot.left} x2={plot.right} y1={yOf(tick)} y2={yOf(tick)} />
              ))}
            </g>
            {pointer ? (
              <rect
                className="fill-muted"
                x={plot.left + band * pointer.index}
                y={plot.top}
                width={band}
                height={plotHeight}
              />
            ) : null}
            <g className="fill-muted-foreground">
              {ticks.map((tick) => (
                <text
                  key={tick}
                  data-slot="hour-tick"
                  x={plot.left - TICK_MARGIN}
                  y={yOf(tick)}
                  dy="0.355em"
                  textAnchor="end"
                >
                  {`${tick}h`}
                </text>
              ))}
              {data.map((_, index) => (
                <text
                  key={index}
                  data-slot="bar-label"
                  x={plot.left + band * (index + 0.5)}
                  y={plot.bottom + TICK_MARGIN}
                  dy="0.71em"
                  textAnchor="middle"
                >
                  {labelOf(index)}
                </text>
              ))}
            </g>
            {bars.map(({ box, segments }, index) => (
              <g key={index} data-slot="stacked-bar">
                {segments.map((segment) => (
                  <path
                    key={segment.id}
                    data-slot="bar-segment"
                    d={segmentPath(box.x, box.width, segment)}
                    fill={seriesColor(segment.id)}
                  />
                ))}
              </g>
            ))}
          </svg>
        ) : null}
        {pointer && hovered ? (
          <PointerTooltip x={pointer.x} y={pointer.y} width={width}>
            <ChartTooltipContent
              active
              label={labelOf(pointer.index)}
              payload={lines}
              formatter={(value, name) => (
                <div className="flex w-full justify-between gap-2">
                  <span className="text-muted-foreground">{config[String(name)]?.label}</span>
                  <span className="font-mono">{`${String(value)}h`}</span>
                </div>
              )}
            />
          </PointerTooltip>
        ) : null}
      </div>
      <ChartLegendContent payload={legend} className="flex-wrap gap-y-1" />
    </ChartFrame>
  )
}
