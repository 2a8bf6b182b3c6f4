import { beforeEach, describe, expect, it, vi } from 'vitest'

type Sample = [earliest: number, latest: number, sentAt: number, receivedAt: number]

describe("the server clock's offset", () => {
  beforeEach(() => vi.resetModules())

  it.each<[string, Sample[], number]>([
    ['is 0 before any answer', [], 0],
    ['is the middle of one answer’s bounds', [[10_000, 11_000, 0, 200]], 10_400],
    // [9 800, 11 000] and [10 300, 10 500] leave [10 300, 10 500].
    [
      'narrows with answers that agree',
      [
        [10_000, 11_000, 0, 200],
        [20_500, 20_500, 10_000, 10_200],
      ],
      10_400,
    ],
    [
      'starts afresh from an answer that contradicts the others (a clock was set)',
      [
        [10_000, 11_000, 0, 200],
        [100_000, 100_000, 20_000, 20_000],
      ],
      80_000,
    ],
  ])('%s', async (_name, samples, offset) => {
    const { noteServerTime, serverClockOffset } = await import('./server-clock')
    for (const sample of samples) noteServerTime(...sample)
    expect(serverClockOffset()).toBe(offset)
  })
})
