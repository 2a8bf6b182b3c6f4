import * as iconSet from '@hugeicons/core-free-icons'
import { describe, expect, it } from 'vitest'
import { DEFAULT_FLOW_ICON, FLOW_ICONS, getFlowIcon, searchFlowIcons } from './flow-icons'

describe('the flow icon catalogue', () => {
  it('names every glyph by its name in the icon set, each once, the default first', () => {
    for (const icon of FLOW_ICONS) expect(icon.icon).toBe(iconSet[icon.id as keyof typeof iconSet])
    expect(new Set(FLOW_ICONS.map((icon) => icon.id)).size).toBe(FLOW_ICONS.length)
    expect(FLOW_ICONS[0]?.id).toBe(DEFAULT_FLOW_ICON)
  })

  it.each([
    ['a missing id', null],
    ['an empty id', ''],
    ['an id outside the catalogue', 'NoSuchIcon'],
  ])('shows the folder for %s', (_name, id) => {
    expect(getFlowIcon(id)).toBe(iconSet.Folder01Icon)
  })

  it('shows the glyph of a catalogue id', () => {
    expect(getFlowIcon('Rocket01Icon')).toBe(iconSet.Rocket01Icon)
  })
})

describe('searchFlowIcons', () => {
  it.each([
    ['an empty query', '', null],
    ['blanks only', '   ', null],
    ['"team"', 'team', ['UserGroupIcon']],
    ['"dev", by keyword', 'dev', ['SourceCodeIcon', 'CommandLineIcon']],
    ['"Chart", by name in any case', 'Chart', ['ChartIcon', 'PieChartIcon', 'ChartLineData01Icon']],
    ['" TEAM ", trimmed', ' TEAM ', ['UserGroupIcon']],
    ['a query that matches nothing', 'zebra', []],
  ])('finds for %s', (_name, query, ids) => {
    const found = searchFlowIcons(query).map((icon) => icon.id)
    expect(found).toEqual(ids ?? FLOW_ICONS.map((icon) => icon.id))
    if (ids === null) expect(found).toHaveLength(53)
  })
})

describe('searching in the reader’s language', () => {
  it('also finds an icon by its shown name', () => {
    const french = (id: string) => (id === 'Rocket01Icon' ? 'Fusée' : id)
    expect(searchFlowIcons('fusée', french).map((icon) => icon.id)).toEqual(['Rocket01Icon'])
  })
})
