import { describe, expect, it } from 'vitest'
import { formatDueOffset, parseDueOffset } from './due-offset'
import { joinFormula, splitFormula } from './split'

describe('parseDueOffset', () => {
  it.each([
    ['5', 5],
    ['+5', 5],
    ['5d', 5],
    ['5 d', 5],
    ['5 days', 5],
    ['5day', 5],
    ['-3d', -3],
    ['  7D  ', 7],
    ['0', 0],
    ['', null],
    ['d5', null],
    ['5w', null],
    ['5 dayss', null],
  ])('reads %j as %j', (text, days) => {
    expect(parseDueOffset(text)).toBe(days)
  })
})

describe('formatDueOffset', () => {
  it.each([
    [0, 'Today'],
    [1, '+1 day'],
    [2, '+2 days'],
    [-1, '-1 day'],
    [-3, '-3 days'],
  ])('shows %j as %j', (days, text) => {
    expect(formatDueOffset(days)).toBe(text)
  })
})

describe('splitFormula and joinFormula', () => {
  it.each([
    ['IF(priority >= 3) THEN /due(+1d)', 'priority >= 3', '/due(+1d)'],
    ['if (x) then /priority(high)', 'x', '/priority(high)'],
    ['IF((a) or (b))\nTHEN\n/priority(1)', '(a) or (b)', '/priority(1)'],
    // The condition is greedy: it ends at the last ")" before THEN.
    ['IF(/priority(4)) THEN /assign(x)', '/priority(4)', '/assign(x)'],
    ['/priority(high)', '', '/priority(high)'],
    ['IF() THEN /priority(high)', '', 'IF() THEN /priority(high)'],
  ])('splits %j', (text, condition, action) => {
    expect(splitFormula(text)).toEqual({ condition, action })
  })

  it('joins with IF only when there is a condition', () => {
    expect(joinFormula('  priority = 4 ', ' /due(0) ')).toBe('IF(priority = 4) THEN /due(0)')
    expect(joinFormula('  ', ' /due(0) ')).toBe('/due(0)')
  })
})
