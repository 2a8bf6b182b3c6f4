import {
  Bar,
  BarChart,
  CartesianGrid,
  ChartContainer,
  ChartLegend,
  ChartLegendContent,
  ChartTooltip,
  ChartTooltipContent,
  XAxis,
  YAxis,
  type ChartConfig,
} from '@/components/ui/chart'

interface StackedHoursChartProps {
  /** One row per bar: its axis `label` and the hours of each series under the series' id. */
  data: Record<string, string | number>[]
  /** The series' labels and colours, by id. */
  config: ChartConfig
  /** The series from the bottom of each bar up. */
  seriesIds: readonly string[]
}

const hoursTick = (value: number) => `${value}h`

/** Bars of hours, one per day or week, stacked by series (flows or members) with a legend. */
export function StackedHoursChart({ data, config, seriesIds }: StackedHoursChartProps) {
  return (
    // Charts read left to right in every language: their axes and labels are laid out for it.
    <ChartContainer config={config} dir="ltr" className="aspect-auto h-[300px] w-full">
      <BarChart data={data} margin={{ top: 10, right: 10, left: 0, bottom: 0 }}>
        <CartesianGrid vertical={false} strokeDasharray="3 3" />
        <XAxis dataKey="label" tickLine={false} axisLine={false} tickMargin={8} />
        <YAxis tickFormatter={hoursTick} tickLine={false} axisLine={false} tickMargin={8} />
        <ChartTooltip
          content={
            <ChartTooltipContent
              formatter={(value, name) => (
                <div className="flex w-full justify-between gap-2">
                  <span className="text-muted-foreground">{config[String(name)]?.label}</span>
                  <span className="font-mono">{`${String(value)}h`}</span>
                </div>
              )}
            />
          }
        />
        <ChartLegend content={<ChartLegendContent />} />
        {seriesIds.map((id, index) => (
          <Bar
            key={id}
            dataKey={id}
            stackId="1"
            fill={`var(--color-${id})`}
            radius={index === seriesIds.length - 1 ? [4, 4, 0, 0] : 0}
            isAnimationActive={false}
          />
        ))}
      </BarChart>
    </ChartContainer>
  )
}
