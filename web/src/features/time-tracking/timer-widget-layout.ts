import type { TextDirection } from '@/lib/text-direction'

export type TimerWidgetSize = 'small' | 'medium' | 'large' | 'xlarge'

export const TIMER_WIDGET_SIZES: readonly TimerWidgetSize[] = ['small', 'medium', 'large', 'xlarge']

export interface TimerWidgetPreset {
  container: string
  indicator: string
  flowName: string
  taskTitle: string
  clock: string
  button: string
  icon: string
}

export const TIMER_WIDGET_PRESETS: Record<TimerWidgetSize, TimerWidgetPreset> = {
  small: {
    container: 'gap-3 p-3 rounded-lg',
    indicator: 'h-3 w-3',
    flowName: 'text-xs max-w-[150px]',
    taskTitle: 'text-sm max-w-[150px]',
    clock: 'text-lg',
    button: 'h-8 w-8',
    icon: 'h-4 w-4',
  },
  medium: {
    container: 'gap-4 p-4 rounded-xl',
    indicator: 'h-4 w-4',
    flowName: 'text-sm max-w-[200px]',
    taskTitle: 'text-base max-w-[200px]',
    clock: 'text-2xl',
    button: 'h-10 w-10',
    icon: 'h-5 w-5',
  },
  large: {
    container: 'gap-5 p-5 rounded-2xl',
    indicator: 'h-5 w-5',
    flowName: 'text-base max-w-[250px]',
    taskTitle: 'text-lg max-w-[250px]',
    clock: 'text-3xl',
    button: 'h-12 w-12',
    icon: 'h-6 w-6',
  },
  xlarge: {
    container: 'gap-6 p-6 rounded-3xl',
    indicator: 'h-6 w-6',
    flowName: 'text-lg max-w-[300px]',
    taskTitle: 'text-xl max-w-[300px]',
    clock: 'text-5xl',
    button: 'h-14 w-14',
    icon: 'h-7 w-7',
  },
}

export const SIZE_STORAGE_KEY = 'timer-widget-size'
export const POSITION_STORAGE_KEY = 'timer-widget-position'

export interface WidgetPosition {
  x: number
  y: number
}

/** A dragged place and the text direction it was chosen in; places stored without one are left to right. */
export interface PlacedWidget extends WidgetPosition {
  dir: TextDirection
}

const EDGE = 8

/** Keeps the card inside the window, 8 pixels from every edge. */
export function clampWidgetPosition(
  x: number,
  y: number,
  width: number,
  height: number,
  viewport: { width: number; height: number } = { width: window.innerWidth, height: window.innerHeight },
): WidgetPosition {
  return {
    x: Math.max(EDGE, Math.min(x, viewport.width - width - EDGE)),
    y: Math.max(EDGE, Math.min(y, viewport.height - height - EDGE)),
  }
}

/** The stored size; anything unknown is "medium". */
export function parseStoredSize(text: string | null): TimerWidgetSize {
  return TIMER_WIDGET_SIZES.find((size) => size === text) ?? 'medium'
}

/**
 * The place for the current direction: a card put near the sidebar's far side is mirrored when the
 * sidebar changes sides, so it keeps away from the sidebar as it did; then it is kept inside the window.
 */
export function placeForDirection(
  placed: PlacedWidget,
  dir: TextDirection,
  width: number,
  height: number,
  viewport: { width: number; height: number } = { width: window.innerWidth, height: window.innerHeight },
): PlacedWidget {
  const x = placed.dir === dir ? placed.x : viewport.width - placed.x - width
  return { ...clampWidgetPosition(x, placed.y, width, height, viewport), dir }
}

/** The stored position, or null (the default corner) for anything but JSON with numeric x and y. */
export function parseStoredPosition(text: string | null): PlacedWidget | null {
  if (!text) return null
  try {
    const value: unknown = JSON.parse(text)
    if (typeof value !== 'object' || value === null) return null
    const { x, y, dir } = value as Record<string, unknown>
    return typeof x === 'number' && Number.isFinite(x) && typeof y === 'number' && Number.isFinite(y)
      ? { x, y, dir: dir === 'rtl' ? 'rtl' : 'ltr' }
      : null
  } catch {
    return null
  }
}
