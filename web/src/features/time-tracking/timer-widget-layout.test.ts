import { describe, expect, test } from 'vitest'
import {
  clampWidgetPosition,
  parseStoredPosition,
  parseStoredSize,
  placeForDirection,
} from './timer-widget-layout'

const WINDOW = { width: 1000, height: 800 }

describe('clampWidgetPosition', () => {
  test.each([
    { name: 'beyond the right edge', x: 900, y: 300, to: { x: 692, y: 300 } },
    { name: 'beyond the bottom edge', x: 100, y: 790, to: { x: 100, y: 712 } },
    { name: 'above and left of the window', x: -50, y: -20, to: { x: 8, y: 8 } },
    { name: 'inside', x: 400, y: 400, to: { x: 400, y: 400 } },
  ])('a 300 x 80 card $name', ({ x, y, to }) => {
    expect(clampWidgetPosition(x, y, 300, 80, WINDOW)).toEqual(to)
  })
})

describe('placeForDirection', () => {
  test.each([
    {
      name: 'a place chosen left to right, shown right to left, is mirrored',
      placed: { x: 100, y: 300, dir: 'ltr' as const },
      dir: 'rtl' as const,
      to: { x: 600, y: 300, dir: 'rtl' },
    },
    {
      name: 'and mirrored back',
      placed: { x: 600, y: 300, dir: 'rtl' as const },
      dir: 'ltr' as const,
      to: { x: 100, y: 300, dir: 'ltr' },
    },
    {
      name: 'a place in its own direction stays',
      placed: { x: 100, y: 300, dir: 'rtl' as const },
      dir: 'rtl' as const,
      to: { x: 100, y: 300, dir: 'rtl' },
    },
    {
      name: 'a mirrored place past the edge is kept inside the window',
      placed: { x: 0, y: 790, dir: 'ltr' as const },
      dir: 'rtl' as const,
      to: { x: 692, y: 712, dir: 'rtl' },
    },
  ])('$name', ({ placed, dir, to }) => {
    expect(placeForDirection(placed, dir, 300, 80, WINDOW)).toEqual(to)
  })
})

describe('stored widget settings', () => {
  test.each([
    { text: '{"x":10,"y":20}', position: { x: 10, y: 20, dir: 'ltr' } },
    { text: '{"x":10,"y":20,"dir":"rtl"}', position: { x: 10, y: 20, dir: 'rtl' } },
    { text: '{"x":10,"y":20,"dir":"up"}', position: { x: 10, y: 20, dir: 'ltr' } },
    { text: null, position: null },
    { text: 'not json', position: null },
    { text: '{"x":"10","y":20}', position: null },
    { text: '[1,2]', position: null },
    { text: 'null', position: null },
  ])('position $text reads as $position', ({ text, position }) => {
    expect(parseStoredPosition(text)).toEqual(position)
  })

  test.each([
    { text: 'small', size: 'small' },
    { text: 'xlarge', size: 'xlarge' },
    { text: 'huge', size: 'medium' },
    { text: null, size: 'medium' },
  ])('size $text reads as $size', ({ text, size }) => {
    expect(parseStoredSize(text)).toBe(size)
  })
})
