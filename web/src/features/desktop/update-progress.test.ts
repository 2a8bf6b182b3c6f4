import { describe, expect, it } from 'vitest'
import type { UpdateDownloadEvent } from '@/lib/desktop-shell'
import { formatByteSize, progressAfter, progressPercent, type UpdateProgress } from './update-progress'

describe('formatByteSize', () => {
  it.each([
    [0, '0 B'],
    [1, '1 B'],
    [1000, '1000 B'],
    [1023, '1023 B'],
    [1024, '1 KB'],
    [1536, '1.5 KB'],
    [1_048_576, '1 MB'],
    [2_000_000, '1.9 MB'],
    [5 * 1024 ** 3, '5 GB'],
    [3 * 1024 ** 4, '3072 GB'],
  ])('%d bytes read %s', (bytes, text) => {
    expect(formatByteSize(bytes)).toBe(text)
  })
})

describe('download progress', () => {
  const run = (events: UpdateDownloadEvent[]): UpdateProgress =>
    events.reduce(progressAfter, { downloaded: 0, total: null })

  it.each<[string, UpdateDownloadEvent[], UpdateProgress, number]>([
    [
      'chunks add up against the announced length',
      [
        { event: 'Started', data: { contentLength: 400 } },
        { event: 'Progress', data: { chunkLength: 100 } },
        { event: 'Progress', data: { chunkLength: 33 } },
      ],
      { downloaded: 133, total: 400 },
      33,
    ],
    [
      'no length announced shows 0 %',
      [
        { event: 'Started', data: { contentLength: null } },
        { event: 'Progress', data: { chunkLength: 500 } },
      ],
      { downloaded: 500, total: null },
      0,
    ],
    [
      'a chunk without a length counts 0 and Finished keeps the figures',
      [
        { event: 'Started', data: { contentLength: 10 } },
        { event: 'Progress', data: {} as { chunkLength: number } },
        { event: 'Progress', data: { chunkLength: 10 } },
        { event: 'Finished' },
      ],
      { downloaded: 10, total: 10 },
      100,
    ],
    [
      'a length of 0 shows 0 %',
      [{ event: 'Started', data: { contentLength: 0 } }],
      { downloaded: 0, total: 0 },
      0,
    ],
  ])('%s', (_name, events, progress, percent) => {
    expect(run(events)).toEqual(progress)
    expect(progressPercent(run(events))).toBe(percent)
  })
})
