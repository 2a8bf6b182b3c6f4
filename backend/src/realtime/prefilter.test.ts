import { describe, expect, it } from 'vitest'
import type { ColumnInfo } from './catalog'
import { parseFilter } from './filter'
import { filterExcludes } from './prefilter'

const COLUMNS: ColumnInfo[] = [
  { name: 'channel_id', type: 'uuid', sqlType: 'uuid' },
  { name: 'content', type: 'text', sqlType: 'text' },
  { name: 'code', type: 'bpchar', sqlType: 'character(4)' },
  { name: 'size', type: 'int4', sqlType: 'integer' },
]
const ID = '0b7e6c1a-3f1d-4a52-9a8e-1c2d3e4f5a6b'
const OTHER = '9f0e6c1a-3f1d-4a52-9a8e-1c2d3e4f5a6b'
const ROW = { channel_id: ID, content: 'hello', code: 'ab  ', size: 3 }

describe('telling from the row alone that a filter leaves it out', () => {
  it.each([
    ['another channel', `channel_id=eq.${OTHER}`, true],
    ['the channel', `channel_id=eq.${ID}`, false],
    ['the channel spelled in capitals and braces', `channel_id=eq.{${ID.toUpperCase()}}`, false],
    ['a value that is no uuid: the database answers', 'channel_id=eq.nonsense', false],
    ['another text', 'content=eq.bye', true],
    ['the same text', 'content=eq.hello', false],
    ['a list without the channel', `channel_id=in.(${OTHER})`, true],
    ['a list with the channel', `channel_id=in.(${OTHER},${ID})`, false],
    ['a negated equality: the database answers', `channel_id=not.eq.${ID}`, false],
    ['a comparison: the database answers', 'content=gt.zzz', false],
    ['padded characters: the database answers', 'code=eq.ab', false],
    ['a number: the database answers', 'size=eq.4', false],
    ['a column the table does not have: the database answers', 'missing=eq.x', false],
    ['one failing condition of several', `channel_id=eq.${ID},content=eq.bye`, true],
  ])('%s', (_name, filter, excluded) => {
    expect(filterExcludes(parseFilter(filter), COLUMNS, ROW)).toBe(excluded)
  })

  it('leaves out a row whose filtered column is empty, as the database would', () => {
    expect(filterExcludes(parseFilter(`channel_id=eq.${ID}`), COLUMNS, { content: 'x' })).toBe(true)
  })
})
