import { describe, expect, test } from 'vitest'
import { parsePrefer, parseRange, parseAccept } from '../headers'
import { GrammarError } from './cursor'
import { parseFilterValue, parseLogicTree } from './filter'
import { parseOrder, parseColumnList } from './order'
import { parseQuery } from './query'
import { parseSelect } from './select'

const col = (name: string) => ({ name, path: [] })

describe('select parameter', () => {
  test.each([
    ['*', [{ type: 'star' }]],
    [
      'id,name',
      [
        { type: 'column', field: col('id'), alias: null, cast: null },
        { type: 'column', field: col('name'), alias: null, cast: null },
      ],
    ],
    ['label:name::text', [{ type: 'column', field: col('name'), alias: 'label', cast: 'text' }]],
    ['ids:id::int8[]', [{ type: 'column', field: col('id'), alias: 'ids', cast: 'int8[]' }]],
    [
      'k:data->a->>b',
      [
        {
          type: 'column',
          field: {
            name: 'data',
            path: [
              { arrow: '->', key: 'a', index: false },
              { arrow: '->>', key: 'b', index: false },
            ],
          },
          alias: 'k',
          cast: null,
        },
      ],
    ],
    [
      'data->0',
      [
        {
          type: 'column',
          field: { name: 'data', path: [{ arrow: '->', key: '0', index: true }] },
          alias: null,
          cast: null,
        },
      ],
    ],
    ['"my col"', [{ type: 'column', field: col('my col'), alias: null, cast: null }]],
    ['first-name', [{ type: 'column', field: col('first-name'), alias: null, cast: null }]],
    ['count()', [{ type: 'count', alias: null }]],
    ['n:count()', [{ type: 'count', alias: 'n' }]],
  ])('%s', (text, expected) => {
    expect(parseSelect(text)).toEqual(expected)
  })

  test('embeds with aliases, hints, join types, spreads and nesting', () => {
    expect(
      parseSelect(
        '*,owner:profiles!owner_id(id,name),members!inner(role,profiles(*)),...settings(color),other()',
      ),
    ).toEqual([
      { type: 'star' },
      {
        type: 'embed',
        name: 'profiles',
        alias: 'owner',
        hint: 'owner_id',
        join: 'left',
        spread: false,
        children: [
          { type: 'column', field: col('id'), alias: null, cast: null },
          { type: 'column', field: col('name'), alias: null, cast: null },
        ],
      },
      {
        type: 'embed',
        name: 'members',
        alias: null,
        hint: null,
        join: 'inner',
        spread: false,
        children: [
          { type: 'column', field: col('role'), alias: null, cast: null },
          {
            type: 'embed',
            name: 'profiles',
            alias: null,
            hint: null,
            join: 'left',
            spread: false,
            children: [{ type: 'star' }],
          },
        ],
      },
      {
        type: 'embed',
        name: 'settings',
        alias: null,
        hint: null,
        join: 'left',
        spread: true,
        children: [{ type: 'column', field: col('color'), alias: null, cast: null }],
      },
      { type: 'embed', name: 'other', alias: null, hint: null, join: 'left', spread: false, children: [] },
    ])
  })

  test('spaces around items and before an embed are ignored', () => {
    expect(parseSelect(' id , p!inner (x), q (y) ')).toEqual(parseSelect('id,p!inner(x),q(y)'))
  })

  test('hint and join type in either order', () => {
    const [a] = parseSelect('p!inner!fk(id)')
    const [b] = parseSelect('p!fk!inner(id)')
    expect(a).toEqual(b)
    expect(a).toMatchObject({ hint: 'fk', join: 'inner' })
  })

  test.each([
    ['id,', 3],
    ['id,,name', 3],
    ['profiles(id', 11],
    ['profiles!(id)', 9],
    ['a!b!c(id)', 5],
    ['id::', 4],
    ['id;drop table x', 2],
    ['"unterminated', 0],
    ['(id)', 0],
    ['a:...b(id)', 5],
  ])('rejects %s at column %i', (text, position) => {
    const error = (() => {
      try {
        parseSelect(text)
      } catch (err) {
        return err
      }
      return null
    })()
    expect(error).toBeInstanceOf(GrammarError)
    expect((error as GrammarError).position).toBe(position)
    expect((error as GrammarError).message).toContain('failed to parse select parameter')
  })

  test('nesting is bounded', () => {
    const deep = 'a('.repeat(40) + 'id' + ')'.repeat(40)
    expect(() => parseSelect(deep)).toThrow(GrammarError)
  })
})

describe('filter values', () => {
  test.each([
    ['eq.5', false, { op: 'eq', value: '5' }],
    ['eq.a.b,c', false, { op: 'eq', value: 'a.b,c' }],
    ['not.gte.2024-01-01T00:00:00Z', true, { op: 'gte', value: '2024-01-01T00:00:00Z' }],
    ['like.*ap*', false, { op: 'like', value: '*ap*' }],
    ['is.NULL', false, { op: 'is', value: 'null' }],
    ['not.is.not_null', true, { op: 'is', value: 'not_null' }],
    ['in.(1,2,"a,b","q\\"x")', false, { op: 'in', values: ['1', '2', 'a,b', 'q"x'] }],
    ['in.()', false, { op: 'in', values: [] }],
    ['cs.{a,b}', false, { op: 'cs', value: '{a,b}' }],
    ['cd.{"x":1}', false, { op: 'cd', value: '{"x":1}' }],
    ['like(any).{a*,*b}', false, { op: 'like', quantifier: 'any', value: '{a*,*b}' }],
    ['eq(all).{1,2}', false, { op: 'eq', quantifier: 'all', value: '{1,2}' }],
    ['fts.apple', false, { op: 'fts', config: null, value: 'apple' }],
    ['wfts(english).red apple', false, { op: 'wfts', config: 'english', value: 'red apple' }],
    ['isdistinct.3', false, { op: 'isdistinct', value: '3' }],
  ])('%s', (text, negated, predicate) => {
    expect(parseFilterValue(col('c'), text)).toEqual({
      kind: 'condition',
      negated,
      field: col('c'),
      predicate,
    })
  })

  test.each([
    '',
    'eq',
    'equals.1',
    'is.maybe',
    'in.1,2',
    'in.(1,2',
    'not.',
    'eq(some).{1}',
    'eq(any).1',
    'fts(english.x',
  ])('rejects %j', (text) => {
    expect(() => parseFilterValue(col('c'), text)).toThrow(GrammarError)
  })
})

describe('logic trees', () => {
  test('nested and/or with negation, quoting and lists', () => {
    expect(
      parseLogicTree('or', '(a.eq.1,not.and(b.gt.2,c.in.(x,"y)z")),d->>k.ilike.*v*,e.cs.{1,2},f.eq."p,q")'),
    ).toEqual({
      kind: 'logic',
      negated: false,
      operator: 'or',
      children: [
        { kind: 'condition', negated: false, field: col('a'), predicate: { op: 'eq', value: '1' } },
        {
          kind: 'logic',
          negated: true,
          operator: 'and',
          children: [
            { kind: 'condition', negated: false, field: col('b'), predicate: { op: 'gt', value: '2' } },
            {
              kind: 'condition',
              negated: false,
              field: col('c'),
              predicate: { op: 'in', values: ['x', 'y)z'] },
            },
          ],
        },
        {
          kind: 'condition',
          negated: false,
          field: { name: 'd', path: [{ arrow: '->>', key: 'k', index: false }] },
          predicate: { op: 'ilike', value: '*v*' },
        },
        { kind: 'condition', negated: false, field: col('e'), predicate: { op: 'cs', value: '{1,2}' } },
        { kind: 'condition', negated: false, field: col('f'), predicate: { op: 'eq', value: 'p,q' } },
      ],
    })
  })

  test('not.or negates the whole tree', () => {
    expect(parseLogicTree('not.or', '(a.is.null)')).toMatchObject({ negated: true, operator: 'or' })
  })

  test.each(['a.eq.1', '(a.eq.1', '(a.eq.1))', '()', '(a.eq.1,)', '(a.zz.1)', '(and(a.eq.1)'])(
    'rejects %j',
    (text) => {
      expect(() => parseLogicTree('or', text)).toThrow(GrammarError)
    },
  )
})

describe('order', () => {
  test('directions, nulls, JSON paths and related columns', () => {
    expect(parseOrder('a.desc.nullslast,b,c.nullsfirst,p(name).asc,d->>k.desc')).toEqual([
      { relation: null, field: col('a'), direction: 'desc', nulls: 'last' },
      { relation: null, field: col('b'), direction: null, nulls: null },
      { relation: null, field: col('c'), direction: null, nulls: 'first' },
      { relation: 'p', field: col('name'), direction: 'asc', nulls: null },
      {
        relation: null,
        field: { name: 'd', path: [{ arrow: '->>', key: 'k', index: false }] },
        direction: 'desc',
        nulls: null,
      },
    ])
  })

  test.each(['a.up', 'a.desc.asc', 'a,', 'a.nullslast.desc'])('rejects %j', (text) => {
    expect(() => parseOrder(text)).toThrow(GrammarError)
  })

  test('column lists as the client quotes them', () => {
    expect(parseColumnList('"id","my col",name', 'columns parameter')).toEqual(['id', 'my col', 'name'])
  })
})

describe('query strings', () => {
  test('assigns filters, order and paging to the top level and to embed paths', () => {
    const q = parseQuery(
      new URLSearchParams(
        'select=id,p(x)&id=gt.1&or=(a.eq.1,b.eq.2)&p.x=eq.2&p.order=x.desc&p.limit=3&p.offset=1&p.q.not.and=(y.eq.1)&limit=10&offset=5&apikey=k',
      ),
    )
    expect(q.levels.get('')).toMatchObject({ limit: 10, offset: 5 })
    expect(q.levels.get('')?.filters).toHaveLength(2)
    expect(q.levels.get('p')).toMatchObject({
      limit: 3,
      offset: 1,
      order: [{ field: col('x'), direction: 'desc' }],
    })
    expect(q.levels.get('p.q')?.filters[0]).toMatchObject({ kind: 'logic', negated: true, operator: 'and' })
  })

  test('procedure arguments are kept apart from filters', () => {
    const q = parseQuery(new URLSearchParams('p_id=5&done=eq.true'), (name) => name === 'p_id')
    expect(q.extra.get('p_id')).toBe('5')
    expect(q.levels.get('')?.filters).toHaveLength(1)
  })

  test.each(['limit=-1', 'limit=ten', 'offset=1.5', 'x=eq', 'a b=eq.1'])('rejects %s', (text) => {
    expect(() => parseQuery(new URLSearchParams(text))).toThrow(GrammarError)
  })
})

describe('headers', () => {
  test('Prefer lists as the client sends them', () => {
    expect(
      parsePrefer('resolution=merge-duplicates, count=exact, return=representation, missing=default'),
    ).toEqual({
      returning: 'representation',
      count: true,
      resolution: 'merge-duplicates',
      missingDefault: true,
      rollback: false,
    })
    expect(parsePrefer(undefined)).toMatchObject({ returning: null, count: false })
  })

  test.each([
    ['0-9', { offset: 0, limit: 10 }],
    ['items=5-5', { offset: 5, limit: 1 }],
    ['3-', { offset: 3, limit: null }],
    ['9-1', null],
    ['a-b', null],
  ])('Range %s', (text, expected) => {
    expect(parseRange(text)).toEqual(expected)
  })

  test.each([
    [undefined, 'array'],
    ['application/vnd.pgrst.object+json', 'object'],
    ['application/vnd.pgrst.object+json;nulls=stripped', 'object'],
    ['application/json, text/plain', 'array'],
    ['*/*', 'array'],
    ['text/csv', 'unsupported'],
  ])('Accept %s', (text, expected) => {
    expect(parseAccept(text)).toBe(expected)
  })
})
