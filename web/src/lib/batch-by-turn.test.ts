import { describe, expect, it, vi } from 'vitest'
import { batchByTurn } from './batch-by-turn'

interface Row {
  list: string
  name: string
}

describe('reads batched by turn', () => {
  it('sends the keys asked for in one turn as one read and gives each caller the rows of its key, in order', async () => {
    const readMany = vi.fn(async (keys: string[]) =>
      [
        { list: 'b', name: 'b1' },
        { list: 'a', name: 'a1' },
        { list: 'b', name: 'b2' },
        { list: 'other', name: 'x' },
      ].filter((row) => keys.includes(row.list)),
    )
    const read = batchByTurn<Row>(readMany, (row) => row.list)
    const [a, b, again, empty] = await Promise.all([read('a'), read('b'), read('a'), read('c')])
    expect(readMany.mock.calls).toEqual([[['a', 'b', 'c']]])
    expect(a.map((row) => row.name)).toEqual(['a1'])
    expect(again).toEqual(a)
    expect(b.map((row) => row.name)).toEqual(['b1', 'b2'])
    expect(empty).toEqual([])

    await read('b')
    expect(readMany.mock.calls).toEqual([[['a', 'b', 'c']], [['b']]])
  })

  it('fails every caller of a failed read, and the next turn reads again', async () => {
    const readMany = vi
      .fn<(keys: string[]) => Promise<Row[]>>()
      .mockRejectedValueOnce(new Error('permission denied for table kb_lists'))
      .mockResolvedValueOnce([{ list: 'a', name: 'a1' }])
    const read = batchByTurn<Row>(readMany, (row) => row.list)
    const results = await Promise.allSettled([read('a'), read('b')])
    expect(results.map((result) => result.status === 'rejected' && String(result.reason))).toEqual([
      'Error: permission denied for table kb_lists',
      'Error: permission denied for table kb_lists',
    ])
    await expect(read('a')).resolves.toEqual([{ list: 'a', name: 'a1' }])
  })
})
