import { useEffect, useRef, type MouseEvent } from 'react'
import { cn } from '@/lib/utils'

export interface WaveformDrawing {
  barWidth?: number
  /** The least bar height. */
  barHeight?: number
  barGap?: number
  barRadius?: number
  barColor?: string
  fadeEdges?: boolean
  fadeWidth?: number
  height?: number
}

export interface WaveformBarsProps extends WaveformDrawing {
  data: readonly number[]
  onBarClick?(index: number, value: number): void
  className?: string
}

/** Draws `data` (0 ... 1) as bars on a canvas the size of its box, at the screen's pixel ratio. */
export function WaveformBars({
  data,
  barWidth = 4,
  barHeight = 4,
  barGap = 2,
  barRadius = 2,
  barColor,
  fadeEdges = true,
  fadeWidth = 24,
  height = 128,
  onBarClick,
  className,
}: WaveformBarsProps) {
  const canvas = useRef<HTMLCanvasElement>(null)

  useEffect(() => {
    const element = canvas.current
    if (!element) return
    const draw = () => {
      const box = element.getBoundingClientRect()
      const ratio = window.devicePixelRatio || 1
      element.width = Math.round(box.width * ratio)
      element.height = Math.round(box.height * ratio)
      const g = element.getContext('2d')
      if (!g) return
      g.scale(ratio, ratio)
      g.clearRect(0, 0, box.width, box.height)
      const color = barColor ?? (getComputedStyle(element).color || '#000')
      const bars = Math.floor(box.width / (barWidth + barGap))
      for (let b = 0; b < bars && data.length > 0; b++) {
        const value = data[Math.floor((b / bars) * data.length)] ?? 0
        const h = Math.max(barHeight, value * box.height * 0.8)
        g.globalAlpha = 0.3 + 0.7 * value
        g.fillStyle = color
        const x = b * (barWidth + barGap)
        const y = (box.height - h) / 2
        g.beginPath()
        if (barRadius > 0) g.roundRect(x, y, barWidth, h, barRadius)
        else g.rect(x, y, barWidth, h)
        g.fill()
      }
      if (fadeEdges && box.width > 0) {
        const fade = Math.min(box.width * 0.2, fadeWidth)
        g.globalAlpha = 1
        g.globalCompositeOperation = 'destination-out'
        const left = g.createLinearGradient(0, 0, fade, 0)
        left.addColorStop(0, 'rgba(0,0,0,1)')
        left.addColorStop(1, 'rgba(0,0,0,0)')
        g.fillStyle = left
        g.fillRect(0, 0, fade, box.height)
        const right = g.createLinearGradient(box.width - fade, 0, box.width, 0)
        right.addColorStop(0, 'rgba(0,0,0,0)')
        right.addColorStop(1, 'rgba(0,0,0,1)')
        g.fillStyle = right
        g.fillRect(box.width - fade, 0, fade, box.height)
        g.globalCompositeOperation = 'source-over'
      }
    }
    draw()
    const observer = new ResizeObserver(draw)
    observer.observe(element)
    return () => observer.disconnect()
  }, [data, barWidth, barHeight, barGap, barRadius, barColor, fadeEdges, fadeWidth])

  const click = (event: MouseEvent<HTMLCanvasElement>) => {
    if (!onBarClick || data.length === 0) return
    const box = event.currentTarget.getBoundingClientRect()
    const bars = Math.floor(box.width / (barWidth + barGap))
    if (bars === 0) return
    const b = Math.min(bars - 1, Math.floor((event.clientX - box.left) / (barWidth + barGap)))
    const index = Math.floor((b * data.length) / bars)
    onBarClick(index, data[index] ?? 0)
  }

  return (
    <canvas
      ref={canvas}
      data-slot="waveform-bars"
      className={cn('w-full text-foreground', onBarClick && 'cursor-pointer', className)}
      style={{ height }}
      onClick={click}
    />
  )
}
