import { describe, expect, it } from 'vitest'
import { validateCallbackSearch } from './-search'

describe('callback search parameters', () => {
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
    expect(validateCallbackSearch(input)).toMatchObject(expected)
  })

  it('callback keeps only its own fields', () => {
    const search = { code: 'x', other: 'y' }
    expect(Object.keys(validateCallbackSearch(search)).sort()).toEqual([
      'access_token',
      'code',
      'error',
      'error_description',
      'refresh_token',
    ])
  })
})
