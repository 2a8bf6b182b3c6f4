import { describe, expect, it } from 'vitest'
import { validateChannelSearch } from './-search'

describe('search parameters', () => {
  it.each([
    [{ channelId: 'c-1' }, { channelId: 'c-1' }],
    [{}, {}],
    [{ channelId: 42 }, {}],
    [{ channelId: 'c-1', other: 'x' }, { channelId: 'c-1' }],
  ])('a text channel id is kept, anything else dropped: %j', (input, expected) => {
    const parsed = validateChannelSearch(input)
    expect(parsed).toEqual(expected)
    expect('channelId' in parsed && parsed.channelId === undefined).toBe(false)
  })
})
