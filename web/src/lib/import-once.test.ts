import { describe, expect, it, vi } from 'vitest'
import { importOnce } from './import-once'

describe('a module imported once', () => {
  it('is loaded once and, once loaded, handed back at once instead of as a promise', async () => {
    const module = { read: () => 'tasks' }
    const load = vi.fn(() => Promise.resolve(module))
    const reads = importOnce(load)
    const first = reads()
    const second = reads()
    expect(first).toBeInstanceOf(Promise)
    expect(await first).toBe(module)
    expect(await second).toBe(module)
    expect(reads()).toBe(module)
    expect(load).toHaveBeenCalledTimes(1)
  })

  it('is asked for again after a failed load, which its caller sees', async () => {
    const module = { read: () => 'tasks' }
    const load = vi
      .fn<() => Promise<typeof module>>()
      .mockRejectedValueOnce(new Error('Failed to fetch dynamically imported module'))
      .mockResolvedValueOnce(module)
    const reads = importOnce(load)
    await expect(reads()).rejects.toThrow(/Failed to fetch dynamically imported module/)
    expect(await reads()).toBe(module)
    expect(load).toHaveBeenCalledTimes(2)
  })
})
