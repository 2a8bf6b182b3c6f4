import { render, screen } from '@testing-library/react'
import type { TooltipPayloadEntry } from 'recharts'
import { describe, expect, it, vi } from 'vitest'
import {
  ChartContainer,
  ChartLegendContent,
  ChartTooltipContent,
  chartStyleRules,
  type ChartConfig,
  type ChartTooltipContentProps,
} from './chart'

// The page has no layout here, so the responsive wrapper would measure nothing and draw no child.
vi.mock('recharts', async (importOriginal) => ({
  ...(await importOriginal<typeof import('recharts')>()),
  ResponsiveContainer: ({ children }: { children: React.ReactNode }) => children,
}))

const config = {
  design: { label: 'Design', color: 'var(--chart-1)' },
  build: { label: 'Build', theme: { light: 'oklch(60% 0.1 160)', dark: 'oklch(80% 0.1 160)' } },
  unlabelled: {},
} satisfies ChartConfig

function item(entry: Partial<TooltipPayloadEntry>): TooltipPayloadEntry {
  return { graphicalItemId: 'bar', ...entry }
}

function renderTooltip(props: ChartTooltipContentProps) {
  return render(
    <ChartContainer config={config} style={{ width: 400, height: 300 }}>
      <ChartTooltipContent active {...props} />
    </ChartContainer>,
  )
}

describe('chart colours', () => {
  it('writes one rule per mode with the series colours as custom properties', () => {
    const rules = chartStyleRules('chart-week', config)
    expect(rules).toContain(
      '[data-chart="chart-week"] {\n  --color-design: var(--chart-1);\n  --color-build: oklch(60% 0.1 160);\n}',
    )
    expect(rules).toContain(
      '.dark [data-chart="chart-week"] {\n  --color-design: var(--chart-1);\n  --color-build: oklch(80% 0.1 160);\n}',
    )
    expect(rules).not.toContain('unlabelled')
  })

  it('keeps hostile keys and colours from leaving their rule', () => {
    const rules = chartStyleRules('chart-x', {
      'a} body { display: none': { color: 'red' },
      b: { color: 'red; } body { display: none' },
    })
    expect(rules.match(/[{}]/g)).toHaveLength(4)
    expect(rules).not.toContain('--color-b')
  })

  it('gives two charts without an id their own ids and rules', () => {
    const { container } = render(
      <>
        <ChartContainer config={{ a: { color: 'red' } }}>
          <div />
        </ChartContainer>
        <ChartContainer config={{ a: { color: 'blue' } }}>
          <div />
        </ChartContainer>
      </>,
    )
    const frames = Array.from(container.querySelectorAll<HTMLElement>('[data-slot=chart]'))
    const ids = frames.map((frame) => frame.dataset.chart)
    expect(new Set(ids).size).toBe(2)
    ids.forEach((id) => expect(id).toMatch(/^chart-[A-Za-z0-9_-]+$/))
    const styles = Array.from(container.querySelectorAll('style')).map((style) => style.textContent)
    expect(styles[0]).toContain(`[data-chart="${ids[0]}"]`)
    expect(styles[0]).toContain('red')
    expect(styles[1]).toContain(`[data-chart="${ids[1]}"]`)
    expect(styles[1]).toContain('blue')
  })

  it('uses the given id', () => {
    const { container } = render(
      <ChartContainer id="hours" config={config}>
        <div />
      </ChartContainer>,
    )
    expect(container.querySelector('[data-slot=chart]')).toHaveAttribute('data-chart', 'chart-hours')
  })

  it('refuses the chart hook outside a chart', () => {
    expect(() => render(<ChartTooltipContent active payload={[item({ value: 1 })]} />)).toThrow(
      'useChart must be used within a <ChartContainer />',
    )
  })
})

describe('ChartTooltipContent', () => {
  it('draws nothing while inactive or without items', () => {
    renderTooltip({ active: false, payload: [item({ dataKey: 'design', name: 'design', value: 3 })] })
    expect(document.querySelector('[data-slot=chart-tooltip]')).toBeNull()
    renderTooltip({ payload: [] })
    expect(document.querySelector('[data-slot=chart-tooltip]')).toBeNull()
  })

  it('labels items from the configuration and formats their values', () => {
    renderTooltip({
      label: 'Mon',
      payload: [
        item({ dataKey: 'design', name: 'design', value: 1234.5, color: 'red' }),
        item({ dataKey: 'build', name: 'build', value: 0, color: 'blue' }),
        item({ dataKey: 'hidden', name: 'hidden', value: 9, type: 'none' }),
      ],
    })
    const rows = Array.from(document.querySelectorAll('[data-slot=chart-tooltip-item]'))
    expect(rows).toHaveLength(2)
    expect(screen.getByText('Mon')).toBeInTheDocument()
    expect(rows[0]).toHaveTextContent('Design' + (1234.5).toLocaleString())
    expect(rows[1]).toHaveTextContent(/^Build$/)
  })

  it('names an item by its data row when the row carries the key', () => {
    renderTooltip({
      hideLabel: true,
      nameKey: 'flow',
      payload: [
        item({ dataKey: 'hours', name: 'hours', value: 2, payload: { flow: 'build', fill: 'green' } }),
      ],
    })
    expect(screen.getByText('Build')).toBeInTheDocument()
    const mark = document.querySelector<HTMLElement>('[data-slot=chart-tooltip-indicator]')
    expect(mark?.style.getPropertyValue('--color-bg')).toBe('green')
  })

  it('hands the label and items to the label formatter, and rows to the formatter', () => {
    renderTooltip({
      label: 'design',
      labelFormatter: (label, payload) => `${String(label)} (${payload.length})`,
      formatter: (value, name) => <span>{`${String(name)}: ${String(value)}h`}</span>,
      payload: [item({ dataKey: 'design', name: 'design', value: 4 })],
    })
    expect(screen.getByText('Design (1)')).toBeInTheDocument()
    expect(screen.getByText('design: 4h')).toBeInTheDocument()
  })
})

describe('ChartLegendContent', () => {
  it('shows one entry per item with the configured label', () => {
    render(
      <ChartContainer config={config}>
        <ChartLegendContent
          payload={[
            { value: 'design', dataKey: 'design', color: 'red' },
            { value: 'build', dataKey: 'build', color: 'blue', type: 'none' },
          ]}
        />
      </ChartContainer>,
    )
    const entries = document.querySelectorAll('[data-slot=chart-legend-item]')
    expect(entries).toHaveLength(1)
    expect(entries[0]).toHaveTextContent('Design')
  })
})
