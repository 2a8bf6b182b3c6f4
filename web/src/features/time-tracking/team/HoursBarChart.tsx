import { Cell } from 'recharts'
import {
  Bar,
  BarChart,
  CartesianGrid,
  ChartContainer,
  ChartTooltip,
  ChartTooltipContent,
  XAxis,
  YAxis,
  type ChartConfig,
} from '@/components/ui/chart'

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

/** Horizontal bars of hours, one per row, each in its row's colour. */
export function HoursBarChart({ rows, categoryWidth }: HoursBarChartProps) {
  const config: ChartConfig = Object.fromEntries(
    rows.map((row) => [row.id, { label: row.name, color: row.color }]),
  )
  // Charts read left to right in every language: their axes and labels are laid out for it.
  return (
    <ChartContainer config={config} dir="ltr" className="aspect-auto h-[300px] w-full">
      <BarChart data={rows} layout="vertical" margin={{ top: 10, right: 30, left: 0, bottom: 0 }}>
        <CartesianGrid strokeDasharray="3 3" horizontal={false} />
        <XAxis
          type="number"
          tickLine={false}
          axisLine={false}
          tickMargin={8}
          tickFormatter={(v) => `${v}h`}
        />
        <YAxis
          type="category"
          dataKey="name"
          width={categoryWidth}
          tickLine={false}
          axisLine={false}
          tickMargin={8}
        />
        <ChartTooltip
          cursor={false}
          content={
            <ChartTooltipContent
              hideIndicator
              formatter={(value) => <span className="font-mono">{`${String(value)}h`}</span>}
            />
          }
        />
        <Bar dataKey="hours" radius={[0, 4, 4, 0]} isAnimationActive={false}>
          {rows.map((row) => (
            <Cell key={row.id} fill={row.color} data-testid="hours-bar" />
          ))}
        </Bar>
      </BarChart>
    </ChartContainer>
  )
}
