import * as React from 'react'
import * as RechartsPrimitive from 'recharts'
import type { LegendPayload, TooltipPayloadEntry } from 'recharts'
import { cn } from '@/lib/utils'

const THEMES = { light: '', dark: '.dark' } as const
type ThemeName = keyof typeof THEMES

export type ChartConfigEntry = {
  label?: React.ReactNode
  icon?: React.ComponentType
} & ({ color?: string; theme?: never } | { color?: never; theme: Record<ThemeName, string> })

/** From a series key to how the series is labelled and coloured. */
export type ChartConfig = Record<string, ChartConfigEntry>

const ChartContext = React.createContext<{ config: ChartConfig } | null>(null)

export function useChart() {
  const context = React.useContext(ChartContext)
  if (!context) throw new Error('useChart must be used within a <ChartContainer />')
  return context
}

// Series keys become custom property names and colours their values: keep both from reaching outside the rule.
function cssIdentifier(text: string): string {
  return text.replace(/[^a-zA-Z0-9_-]/g, (char) => `\\${char.codePointAt(0)?.toString(16) ?? ''} `)
}
const isSafeColor = (color: string) => !/[;{}<>\\]/.test(color)

/** The style rules that give each configured series its colour, per light and dark mode. */
export function chartStyleRules(chartId: string, config: ChartConfig): string {
  const coloured = Object.entries(config).filter(([, entry]) => entry.theme || entry.color)
  if (!coloured.length) return ''
  return (Object.entries(THEMES) as [ThemeName, string][])
    .map(([theme, prefix]) => {
      const declarations = coloured
        .map(([key, entry]) => {
          const color = entry.theme?.[theme] ?? entry.color
          return color && isSafeColor(color) ? `  --color-${cssIdentifier(key)}: ${color};` : null
        })
        .filter(Boolean)
        .join('\n')
      return `${prefix} [data-chart="${chartId}"] {\n${declarations}\n}`
    })
    .join('\n')
}

export function ChartStyle({ id, config }: { id: string; config: ChartConfig }) {
  const rules = chartStyleRules(id, config)
  return rules ? <style data-slot="chart-style">{rules}</style> : null
}

/** The chart's frame without a drawing library: its series' colours and the configuration its tooltip and legend read. */
export function ChartFrame({
  id,
  className,
  children,
  config,
  ...props
}: React.ComponentProps<'div'> & { config: ChartConfig }) {
  const uniqueId = React.useId()
  const chartId = `chart-${(id || uniqueId).replace(/[^a-zA-Z0-9_-]/g, '')}`
  return (
    <ChartContext.Provider value={{ config }}>
      <div data-slot="chart" data-chart={chartId} className={cn('text-xs', className)} {...props}>
        <ChartStyle id={chartId} config={config} />
        {children}
      </div>
    </ChartContext.Provider>
  )
}

export function ChartContainer({
  className,
  children,
  ...props
}: Omit<React.ComponentProps<typeof ChartFrame>, 'children'> & {
  children: React.ComponentProps<typeof RechartsPrimitive.ResponsiveContainer>['children']
}) {
  return (
    <ChartFrame
      className={cn(
        "flex aspect-video justify-center [&_.recharts-cartesian-axis-tick_text]:fill-muted-foreground [&_.recharts-cartesian-grid_line[stroke='#ccc']]:stroke-border [&_.recharts-curve.recharts-tooltip-cursor]:stroke-border [&_.recharts-dot[stroke='#fff']]:stroke-transparent [&_.recharts-layer]:outline-hidden [&_.recharts-polar-grid_[stroke='#ccc']]:stroke-border [&_.recharts-radial-bar-background-sector]:fill-muted [&_.recharts-rectangle.recharts-tooltip-cursor]:fill-muted [&_.recharts-rectangle.recharts-tooltip-cursor]:stroke-muted [&_.recharts-reference-line_[stroke='#ccc']]:stroke-border [&_.recharts-sector]:outline-hidden [&_.recharts-sector[stroke='#fff']]:stroke-transparent [&_.recharts-surface]:outline-hidden",
        className,
      )}
      {...props}
    >
      <RechartsPrimitive.ResponsiveContainer>{children}</RechartsPrimitive.ResponsiveContainer>
    </ChartFrame>
  )
}

function textMember(source: object | undefined, key: string): string | undefined {
  if (!source || !Object.hasOwn(source, key)) return undefined
  const value = (source as Record<string, unknown>)[key]
  return typeof value === 'string' ? value : undefined
}

/** The configuration entry of a tooltip or legend item: named by the item's or its data row's member, else the key. */
export function configEntryFor(
  config: ChartConfig,
  item: unknown,
  key: string,
): ChartConfigEntry | undefined {
  if (typeof item !== 'object' || item === null) return undefined
  const row =
    'payload' in item && typeof item.payload === 'object' && item.payload !== null ? item.payload : undefined
  const name = textMember(item, key) ?? textMember(row, key) ?? key
  if (Object.hasOwn(config, name)) return config[name]
  return Object.hasOwn(config, key) ? config[key] : undefined
}

export const ChartTooltip = RechartsPrimitive.Tooltip

type TooltipItem = TooltipPayloadEntry

export type ChartTooltipContentProps = Omit<React.ComponentProps<'div'>, 'color'> & {
  active?: boolean
  payload?: ReadonlyArray<TooltipItem>
  label?: React.ReactNode
  indicator?: 'dot' | 'line' | 'dashed'
  hideLabel?: boolean
  hideIndicator?: boolean
  labelFormatter?: (label: React.ReactNode, payload: ReadonlyArray<TooltipItem>) => React.ReactNode
  labelClassName?: string
  formatter?: (
    value: TooltipItem['value'],
    name: TooltipItem['name'],
    item: TooltipItem,
    index: number,
    row: unknown,
  ) => React.ReactNode
  color?: string
  nameKey?: string
  labelKey?: string
}

function formatValue(value: TooltipItem['value']): string {
  if (typeof value === 'number') return value.toLocaleString()
  return Array.isArray(value) ? value.join(' – ') : String(value)
}

export function ChartTooltipContent({
  active,
  payload,
  className,
  indicator = 'dot',
  hideLabel = false,
  hideIndicator = false,
  label,
  labelFormatter,
  labelClassName,
  formatter,
  color,
  nameKey,
  labelKey,
}: ChartTooltipContentProps) {
  const { config } = useChart()
  if (!active || !payload?.length) return null

  const [first] = payload
  let tooltipLabel: React.ReactNode = null
  if (!hideLabel) {
    const key = `${labelKey || first?.dataKey || first?.name || 'value'}`
    const entry = configEntryFor(config, first, key)
    const shown =
      !labelKey && typeof label === 'string'
        ? (Object.hasOwn(config, label) ? config[label]?.label : undefined) || label
        : entry?.label
    const content = labelFormatter ? labelFormatter(shown, payload) : shown
    tooltipLabel = content ? <div className={cn('font-medium', labelClassName)}>{content}</div> : null
  }
  const nestLabel = payload.length === 1 && indicator !== 'dot'

  return (
    <div
      data-slot="chart-tooltip"
      className={cn(
        'grid min-w-32 items-start gap-1.5 rounded-lg border border-border/50 bg-background px-2.5 py-1.5 text-xs shadow-xl',
        className,
      )}
    >
      {nestLabel ? null : tooltipLabel}
      <div className="grid gap-1.5">
        {payload
          .filter((item) => item.type !== 'none')
          .map((item, index) => {
            const key = `${nameKey || item.name || item.dataKey || 'value'}`
            const entry = configEntryFor(config, item, key)
            const row: unknown = item.payload
            const rowFill = textMember(typeof row === 'object' && row !== null ? row : undefined, 'fill')
            const indicatorColor = color || rowFill || item.color
            const Icon = entry?.icon
            return (
              <div
                key={`${item.dataKey ?? index}`}
                data-slot="chart-tooltip-item"
                className={cn(
                  'flex w-full flex-wrap items-stretch gap-2 [&>svg]:size-2.5 [&>svg]:text-muted-foreground',
                  indicator === 'dot' && 'items-center',
                )}
              >
                {formatter && item.value !== undefined && item.name ? (
                  formatter(item.value, item.name, item, index, row)
                ) : (
                  <>
                    {Icon ? (
                      <Icon />
                    ) : hideIndicator ? null : (
                      <div
                        data-slot="chart-tooltip-indicator"
                        data-indicator={indicator}
                        className={cn('shrink-0 rounded-[2px] border-(--color-border) bg-(--color-bg)', {
                          'size-2.5': indicator === 'dot',
                          'w-1': indicator === 'line',
                          'w-0 border-[1.5px] border-dashed bg-transparent': indicator === 'dashed',
                          'my-0.5': nestLabel && indicator === 'dashed',
                        })}
                        style={
                          {
                            '--color-bg': indicatorColor,
                            '--color-border': indicatorColor,
                          } as React.CSSProperties
                        }
                      />
                    )}
                    <div
                      className={cn(
                        'flex flex-1 justify-between gap-2 leading-none',
                        nestLabel ? 'items-end' : 'items-center',
                      )}
                    >
                      <div className="grid gap-1.5">
                        {nestLabel ? tooltipLabel : null}
                        <span className="text-muted-foreground">{entry?.label || item.name}</span>
                      </div>
                      {item.value !== undefined &&
                      item.value !== null &&
                      item.value !== 0 &&
                      item.value !== '' ? (
                        <span className="font-mono font-medium text-foreground tabular-nums">
                          {formatValue(item.value)}
                        </span>
                      ) : null}
                    </div>
                  </>
                )}
              </div>
            )
          })}
      </div>
    </div>
  )
}

export const ChartLegend = RechartsPrimitive.Legend

export function ChartLegendContent({
  className,
  hideIcon = false,
  payload,
  verticalAlign = 'bottom',
  nameKey,
}: React.ComponentProps<'div'> & {
  payload?: ReadonlyArray<LegendPayload>
  verticalAlign?: 'top' | 'bottom' | 'middle'
  hideIcon?: boolean
  nameKey?: string
}) {
  const { config } = useChart()
  if (!payload?.length) return null
  return (
    <div
      data-slot="chart-legend"
      className={cn(
        'flex items-center justify-center gap-4',
        verticalAlign === 'top' ? 'pb-3' : 'pt-3',
        className,
      )}
    >
      {payload
        .filter((item) => item.type !== 'none')
        .map((item, index) => {
          const key = `${nameKey || item.dataKey || 'value'}`
          const entry = configEntryFor(config, item, key)
          const Icon = entry?.icon
          return (
            <div
              key={`${item.value ?? index}`}
              data-slot="chart-legend-item"
              className="flex items-center gap-1.5 [&>svg]:size-3 [&>svg]:text-muted-foreground"
            >
              {Icon && !hideIcon ? (
                <Icon />
              ) : (
                <div className="size-2 shrink-0 rounded-[2px]" style={{ backgroundColor: item.color }} />
              )}
              {entry?.label}
            </div>
          )
        })}
    </div>
  )
}

export { Bar, BarChart, CartesianGrid, XAxis, YAxis } from 'recharts'
