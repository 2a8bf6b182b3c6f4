import { describe, expect, it } from 'vitest'
import { callbackSearchSchema, channelSearchSchema, kanbanSearchSchema } from './-search'

describe('search parameters', () => {
  it.each([
    [
      'missing fields become null',
      {},
      { code: null, error: null, error_description: null, access_token: null, refresh_token: null },
    ],
    ['an empty error is null', { error: '' }, { error: null }],
    [
      'texts are kept as they came',
      { code: 'abc', error_description: 'Denied' },
      { code: 'abc', error_description: 'Denied' },
    ],
    ['number-like values stand for their text', { code: 12345 }, { code: '12345' }],
    ['objects are no field value', { access_token: { a: 1 } }, { access_token: null }],
  ])('callback: %s', (_name, input, expected) => {
    expect(callbackSearchSchema.parse(input)).toMatchObject(expected)
  })

  it('callback keeps only its own fields', () => {
    expect(Object.keys(callbackSearchSchema.parse({ code: 'x', other: 'y' })).sort()).toEqual([
      'access_token',
      'code',
      'error',
      'error_description',
      'refresh_token',
    ])
  })

  it.each([
    [{ channelId: 'c-1' }, { channelId: 'c-1' }],
    [{}, {}],
    [{ channelId: 42 }, {}],
    [{ channelId: 'c-1', other: 'x' }, { channelId: 'c-1' }],
  ])('a text channel id is kept, anything else dropped: %j', (input, expected) => {
    const parsed = channelSearchSchema.parse(input)
    expect(parsed).toEqual(expected)
    expect('channelId' in parsed && parsed.channelId === undefined).toBe(false)
  })

  it('the highlighted task is passed on unchecked', () => {
    expect(kanbanSearchSchema.parse({ highlightTask: 7 })).toEqual({ highlightTask: 7 })
  })
})
