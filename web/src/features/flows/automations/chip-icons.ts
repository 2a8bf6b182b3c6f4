// The chips' 12 px stroke drawings, as path data: the editor builds its chips outside React, the
// rule list inside it, and both draw the same.
const FLAG = ['M4 15s1-1 4-1 5 2 8 2 4-1 4-1V3s-1 1-4 1-5-2-8-2-4 1-4 1z', 'M4 22v-7']
const CALENDAR = [
  'M5 4h14a2 2 0 0 1 2 2v14a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2V6a2 2 0 0 1 2-2z',
  'M16 2v4',
  'M8 2v4',
  'M3 10h18',
]
const PERSON = ['M19 21v-2a4 4 0 0 0-4-4H9a4 4 0 0 0-4 4v2', 'M8 7a4 4 0 1 0 8 0a4 4 0 1 0-8 0']
const PEOPLE = [
  'M16 21v-2a4 4 0 0 0-4-4H6a4 4 0 0 0-4 4v2',
  'M5 7a4 4 0 1 0 8 0a4 4 0 1 0-8 0',
  'M22 21v-2a4 4 0 0 0-3-3.87',
  'M16 3.13a4 4 0 0 1 0 7.75',
]

const BY_TYPE: Record<string, string[]> = {
  priority: FLAG,
  due: CALENDAR,
  assign: PERSON,
  owner: PERSON,
  user: PERSON,
  owner_id: PERSON,
  created_by: PERSON,
  group: PEOPLE,
  has_assignees: PEOPLE,
}

/** The drawing of a chip type; an unlisted type takes the flag. */
export function chipIconPaths(type: string): string[] {
  return BY_TYPE[type] ?? FLAG
}

const SVG = 'http://www.w3.org/2000/svg'

/** The chip's icon as an element, for chips the editor builds by hand. */
export function chipIconElement(type: string): SVGSVGElement {
  const svg = document.createElementNS(SVG, 'svg')
  for (const [name, value] of Object.entries(ICON_ATTRIBUTES)) svg.setAttribute(name, value)
  for (const d of chipIconPaths(type)) {
    const path = document.createElementNS(SVG, 'path')
    path.setAttribute('d', d)
    svg.append(path)
  }
  return svg
}

export const ICON_ATTRIBUTES = {
  width: '12',
  height: '12',
  viewBox: '0 0 24 24',
  fill: 'none',
  stroke: 'currentColor',
  'stroke-width': '2',
  'stroke-linecap': 'round',
  'stroke-linejoin': 'round',
  'aria-hidden': 'true',
}

/** The one look of every chip. */
export const CHIP_CLASSES =
  'inline-flex items-center gap-1 rounded-full border border-primary/20 bg-primary/10 px-1.5 py-0.5 align-baseline text-xs font-medium text-primary'
