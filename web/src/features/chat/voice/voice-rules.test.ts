import type { TFunction } from 'i18next'
import { describe, expect, it } from 'vitest'
import {
  addressSeed,
  clockTime,
  nextPlaybackRate,
  playerBars,
  reduceWaveform,
  voiceExtension,
  voiceFileName,
  voiceLimitFailure,
  waveformSample,
} from './voice-rules'

const t = ((key: string, options?: { max?: number }) =>
  options?.max === undefined ? key : `${key}:${options.max}`) as unknown as TFunction

describe('voice message limits', () => {
  it.each([
    ['fits', 1000, 10, null],
    ['exactly 10 MB fits', 10 * 1_048_576, 10, null],
    ['a byte over 10 MB', 10 * 1_048_576 + 1, 10, 'voice.tooLarge:10'],
    ['size is checked before length', 11 * 1_048_576, 400, 'voice.tooLarge:10'],
    ['exactly five minutes fits', 1000, 300, null],
    ['past five minutes', 1000, 300.1, 'voice.tooLong:5'],
    ['0.3 seconds', 1000, 0.3, 'voice.tooShort'],
    ['exactly half a second fits', 1000, 0.5, null],
  ] as const)('%s', (_name, size, seconds, expected) => {
    expect(voiceLimitFailure(size, seconds, t)).toBe(expected)
  })
})

describe('voice file names', () => {
  it.each([
    ['audio/mp3', 'mp3'],
    ['audio/mpeg', 'mp3'],
    ['audio/mp4', 'm4a'],
    ['audio/ogg;codecs=opus', 'ogg'],
    ['audio/wav', 'wav'],
    ['audio/webm;codecs=opus', 'webm'],
    ['', 'webm'],
  ])('%s is stored as .%s', (type, extension) => {
    expect(voiceExtension(type)).toBe(extension)
  })

  it('names the file by the time and six base-36 characters, as the bucket accepts', () => {
    expect(voiceFileName('audio/mp3', 1700000000000)).toMatch(/^voice-1700000000000-[0-9a-z]{6}\.mp3$/)
  })
})

describe('reduceWaveform', () => {
  it('keeps 30 samples as they are and brings 120 down to 50 means', () => {
    const thirty = Array.from({ length: 30 }, (_, i) => i / 30)
    expect(reduceWaveform(thirty)).toEqual(thirty)
    const many = Array.from({ length: 120 }, (_, i) => (i % 2 === 0 ? 0.2 : 0.6))
    const reduced = reduceWaveform(many)
    expect(reduced).toHaveLength(50)
    // Bucket 0 covers samples 0 and 1 (floor(120/50) = 2).
    expect(reduced[0]).toBeCloseTo(0.4)
  })
})

describe('the player', () => {
  it('draws the same bars for the same address, within 0.2 ... 0.8', () => {
    const url = 'http://127.0.0.1:54321/storage/v1/object/public/message-attachments/c/m/voice-1.mp3'
    expect(playerBars(url, 50)).toEqual(playerBars(url, 50))
    expect(playerBars(url, 50)).not.toEqual(playerBars(`${url}x`, 50))
    for (const bar of playerBars(url, 50)) {
      expect(bar).toBeGreaterThanOrEqual(0.2)
      expect(bar).toBeLessThan(0.8)
    }
  })

  it('hashes in signed 32-bit arithmetic and takes the absolute value', () => {
    expect(addressSeed('')).toBe(0)
    expect(addressSeed('a')).toBe(97)
    // 31^6 overflows: Java's "hello world".hashCode() is 1794106052.
    expect(addressSeed('hello world')).toBe(1794106052)
    expect(addressSeed('polygenelubricants')).toBe(2147483648)
  })

  it('cycles 1x, 1.5x, 2x and back to 1x', () => {
    expect([1, 1.5, 2].map(nextPlaybackRate)).toEqual([1.5, 2, 1])
  })

  it.each([
    [0, '0:00'],
    [9.9, '0:09'],
    [65, '1:05'],
    [300, '5:00'],
  ])('%s seconds read %s', (seconds, text) => {
    expect(clockTime(seconds)).toBe(text)
  })

  it('takes a waveform sample as the mean bin over 255, within 0.05 ... 1', () => {
    expect(waveformSample([0, 0, 0])).toBe(0.05)
    expect(waveformSample([255, 255])).toBe(1)
    expect(waveformSample([102, 102])).toBeCloseTo(0.4)
  })
})
