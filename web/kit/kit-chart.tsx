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

const chartConfig = {
  launch: { label: 'Spring launch', color: 'var(--chart-1)' },
  website: { label: 'Website', theme: { light: 'var(--chart-2)', dark: 'var(--chart-3)' } },
} satisfies ChartConfig

const chartData = [
  { day: 'Mon', launch: 4, website: 2 },
  { day: 'Tue', launch: 6, website: 1.5 },
  { day: 'Wed', launch: 3, website: 0 },
  { day: 'Thu', launch: 5, website: 3 },
  { day: 'Fri', launch: 2, website: 4 },
]

export function KitChart() {
  return (
    <ChartContainer id="kit-hours" config={chartConfig} className="h-72 w-full">
      <BarChart data={chartData} margin={{ top: 10, right: 10, left: 0, bottom: 0 }} accessibilityLayer>
        <CartesianGrid vertical={false} strokeDasharray="3 3" />
        <XAxis dataKey="day" tickLine={false} axisLine={false} tickMargin={8} />
        <YAxis tickLine={false} axisLine={false} tickMargin={8} tickFormatter={(value) => `${value}h`} />
        <ChartTooltip defaultIndex={2} content={<ChartTooltipContent />} />
        <ChartLegend content={<ChartLegendContent />} />
        <Bar dataKey="launch" stackId="1" fill="var(--color-launch)" isAnimationActive={false} />
        <Bar
          dataKey="website"
          stackId="1"
          fill="var(--color-website)"
          radius={[4, 4, 0, 0]}
          isAnimationActive={false}
        />
      </BarChart>
    </ChartContainer>
  )
}
