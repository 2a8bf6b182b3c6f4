import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { createPacer } from './refetch-pacer'

beforeEach(() => vi.useFakeTimers())
afterEach(() => vi.useRealTimers())

describe('createPacer', () => {
  it('runs the first request at once and the rest of a burst once when the interval ends', () => {
    const work = vi.fn()
    const pacer = createPacer(work, 250)
    for (let i = 0; i < 100; i++) pacer.request()
    expect(work).toHaveBeenCalledTimes(1)
    vi.advanceTimersByTime(249)
    expect(work).toHaveBeenCalledTimes(1)
    vi.advanceTimersByTime(1)
    expect(work).toHaveBeenCalledTimes(2)
    vi.advanceTimersByTime(1000)
    expect(work).toHaveBeenCalledTimes(2)
    pacer.request()
    expect(work).toHaveBeenCalledTimes(3)
  })

  it('runs a steady stream of requests once per interval', () => {
    const work = vi.fn()
    const pacer = createPacer(work, 250)
    for (let i = 0; i < 100; i++) {
      pacer.request()
      vi.advanceTimersByTime(10)
    }
    // A second of requests: at once, then at 250, 500, 750 and 1000 ms.
    expect(work).toHaveBeenCalledTimes(5)
  })

  it('runs nothing more once cancelled', () => {
    const work = vi.fn()
    const pacer = createPacer(work, 250)
    pacer.request()
    pacer.request()
    pacer.cancel()
    vi.advanceTimersByTime(1000)
    expect(work).toHaveBeenCalledTimes(1)
  })
})
