import { Area, AreaChart, CartesianGrid, ResponsiveContainer, Tooltip, XAxis, YAxis } from 'recharts'
import { Spinner } from '@/components/ui/spinner'

interface GrowthChartProps {
  data: Record<string, string | number>[]
  /** The series' key in each point, also naming its gradient. */
  dataKey: 'users' | 'workspaces'
  color: string
  gradientId: string
  loading: boolean
}

const TICK = { fontSize: 12 }

/** One cumulative series over the days, as a filled curve. */
export function GrowthChart({ data, dataKey, color, gradientId, loading }: GrowthChartProps) {
  if (loading)
    return (
      <div className="flex h-[250px] items-center justify-center">
        <Spinner />
      </div>
    )
  // Charts read left to right in every language.
  return (
    <div dir="ltr" className="h-[250px] w-full">
      <ResponsiveContainer width="100%" height={250}>
        <AreaChart data={data}>
          <defs>
            <linearGradient id={gradientId} x1="0" y1="0" x2="0" y2="1">
              <stop offset="5%" stopColor={color} stopOpacity={0.3} />
              <stop offset="95%" stopColor={color} stopOpacity={0} />
            </linearGradient>
          </defs>
          <CartesianGrid strokeDasharray="3 3" className="stroke-muted" />
          <XAxis dataKey="date" tick={TICK} tickLine={false} axisLine={false} />
          <YAxis tick={TICK} tickLine={false} axisLine={false} allowDecimals={false} />
          <Tooltip
            contentStyle={{
              backgroundColor: 'hsl(var(--popover))',
              border: '1px solid hsl(var(--border))',
              borderRadius: '8px',
            }}
            labelStyle={{ color: 'hsl(var(--foreground))' }}
          />
          <Area
            type="monotone"
            dataKey={dataKey}
            stroke={color}
            strokeWidth={2}
            fill={`url(#${gradientId})`}
          />
        </AreaChart>
      </ResponsiveContainer>
    </div>
  )
}
