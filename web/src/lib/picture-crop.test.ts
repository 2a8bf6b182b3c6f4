import { describe, expect, test } from 'vitest'
import { areaWithin, rotatedBox, rotationTransform, transformPoint } from './picture-crop'

const picture = { width: 400, height: 200 }
const corners: [number, number][] = [
  [0, 0],
  [400, 0],
  [400, 200],
  [0, 200],
]
const round = ([x, y]: [number, number]) => [Math.round(x * 1000) / 1000 + 0, Math.round(y * 1000) / 1000 + 0]

describe('drawing a picture turned as the cropper showed it', () => {
  test.each([
    { degrees: 0, box: { width: 400, height: 200 }, topLeft: [0, 0], topRight: [400, 0] },
    { degrees: 90, box: { width: 200, height: 400 }, topLeft: [200, 0], topRight: [200, 400] },
    { degrees: 180, box: { width: 400, height: 200 }, topLeft: [400, 200], topRight: [0, 200] },
    { degrees: 270, box: { width: 200, height: 400 }, topLeft: [0, 400], topRight: [0, 0] },
    { degrees: -90, box: { width: 200, height: 400 }, topLeft: [0, 400], topRight: [0, 0] },
    { degrees: 450, box: { width: 200, height: 400 }, topLeft: [200, 0], topRight: [200, 400] },
  ])(
    '$degrees°: a $box.width x $box.height box, the top edge moved as shown',
    ({ degrees, box, topLeft, topRight }) => {
      expect(rotatedBox(picture, degrees)).toEqual(box)
      const transform = rotationTransform(picture, degrees)
      expect(round(transformPoint(transform, 0, 0))).toEqual(topLeft)
      expect(round(transformPoint(transform, 400, 0))).toEqual(topRight)
    },
  )

  test.each([30, 45, 135, -60, 200])(
    'at %d° the turned picture touches every side of its box and stays inside',
    (degrees) => {
      const box = rotatedBox(picture, degrees)
      const points = corners.map(([x, y]) => transformPoint(rotationTransform(picture, degrees), x, y))
      const xs = points.map(([x]) => x)
      const ys = points.map(([, y]) => y)
      expect(Math.min(...xs)).toBeCloseTo(0, 6)
      expect(Math.max(...xs)).toBeCloseTo(box.width, 6)
      expect(Math.min(...ys)).toBeCloseTo(0, 6)
      expect(Math.max(...ys)).toBeCloseTo(box.height, 6)
    },
  )
})

describe('the area cut from the turned picture', () => {
  const box = { width: 200, height: 400 }
  test.each([
    {
      name: 'inside: as reported',
      area: { x: 10, y: 20, width: 100, height: 100 },
      cut: { x: 10, y: 20, width: 100, height: 100 },
    },
    {
      name: 'a pixel past the edge: held in',
      area: { x: 101, y: 300, width: 100, height: 101 },
      cut: { x: 101, y: 300, width: 99, height: 100 },
    },
    {
      name: 'before the start: from the edge',
      area: { x: -1, y: -2, width: 50, height: 50 },
      cut: { x: 0, y: 0, width: 50, height: 50 },
    },
  ])('$name', ({ area, cut }) => {
    expect(areaWithin(area, box)).toEqual(cut)
  })
})
