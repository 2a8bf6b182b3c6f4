import { describe, expect, it } from 'vitest'
import { decodeFrame, encodeFrame, FrameError, replyFrame } from './frames'
import { FilterError, parseFilter } from './filter'

describe('channel frames', () => {
  it('reads and writes the array form with refs as the client sends them', () => {
    const frame = decodeFrame('["1","2","realtime:room","phx_join",{"config":{}}]', '2.0.0')
    expect(frame).toEqual({
      joinRef: '1',
      ref: '2',
      topic: 'realtime:room',
      event: 'phx_join',
      payload: { config: {} },
    })
    expect(JSON.parse(encodeFrame(replyFrame(frame, 'ok', { a: 1 }), '2.0.0'))).toEqual([
      '1',
      '2',
      'realtime:room',
      'phx_reply',
      { status: 'ok', response: { a: 1 } },
    ])
    const heartbeat = decodeFrame('[null,"7","phoenix","heartbeat",{}]', '2.0.0')
    expect(heartbeat.joinRef).toBeNull()
  })

  it('reads the object form of the older protocol', () => {
    const frame = decodeFrame('{"topic":"phoenix","event":"heartbeat","payload":{},"ref":"3"}', '1.0.0')
    expect(frame).toMatchObject({ topic: 'phoenix', event: 'heartbeat', ref: '3', joinRef: null })
    expect(JSON.parse(encodeFrame(frame, '1.0.0'))).toMatchObject({ topic: 'phoenix', ref: '3' })
  })

  it.each([
    ['not json', '[1,'],
    ['wrong length', '["1","2","t","e"]'],
    ['empty topic', '["1","2","","e",{}]'],
    ['payload not an object', '["1","2","t","e",[1]]'],
    ['ref of another type', '[{},"2","t","e",{}]'],
  ])('refuses a malformed message: %s', (_name, text) => {
    expect(() => decodeFrame(text, '2.0.0')).toThrow(FrameError)
  })
})

describe('change filters', () => {
  it.each([
    ['user_id=eq.5f1c', [{ column: 'user_id', operator: 'eq', negate: false, value: '5f1c' }]],
    ['n=gte.10', [{ column: 'n', operator: 'gte', negate: false, value: '10' }]],
    ['title=eq."a,b (c)"', [{ column: 'title', operator: 'eq', negate: false, value: 'a,b (c)' }]],
    ['title=eq."say \\"hi\\""', [{ column: 'title', operator: 'eq', negate: false, value: 'say "hi"' }]],
    ['id=in.(1,2,"x,y")', [{ column: 'id', operator: 'in', negate: false, values: ['1', '2', 'x,y'] }]],
    ['status=not.eq.open', [{ column: 'status', operator: 'eq', negate: true, value: 'open' }]],
    [
      'a=eq.1,b=neq.2',
      [
        { column: 'a', operator: 'eq', negate: false, value: '1' },
        { column: 'b', operator: 'neq', negate: false, value: '2' },
      ],
    ],
    ['email=eq.a=b.c', [{ column: 'email', operator: 'eq', negate: false, value: 'a=b.c' }]],
  ])('parses %s', (text, expected) => {
    expect(parseFilter(text)).toEqual(expected)
  })

  it.each([
    '',
    'user_id',
    'user_id=5',
    'user_id=between.1',
    'user id=eq.1',
    '"x"=eq.1',
    'id=in.1,2',
    'id=in.()',
    'title=eq."open',
    'a=eq.(1',
  ])('refuses %j', (text) => {
    expect(() => parseFilter(text)).toThrow(FilterError)
  })

  // Patterns and the rest are not evaluated by the hosted service: a regular expression checked
  // against every change would let one subscriber slow everyone's deliveries.
  it.each(['like', 'ilike', 'match', 'imatch', 'is', 'isdistinct'])(
    'refuses the %s operator by name',
    (operator) => {
      expect(() => parseFilter(`title=${operator}.x`)).toThrow(
        new FilterError(`operator "${operator}" is not supported; use eq, neq, lt, lte, gt, gte or in`),
      )
      expect(() => parseFilter(`title=not.${operator}.x`)).toThrow(FilterError)
    },
  )
})
