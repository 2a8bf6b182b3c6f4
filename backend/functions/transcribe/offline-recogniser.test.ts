import { execFileSync } from 'node:child_process'
import { describe, expect, it } from 'vitest'
import { recogniseOffline } from './offline-recogniser'

/** espeak-ng's en-us voice at 120 words a minute, its samples scaled by `gain`. */
function spoken(text: string, gain: number): Uint8Array {
  const wav = execFileSync('espeak-ng', ['-v', 'en-us', '-s', '120', '--stdout', text])
  for (let at = 44; at + 1 < wav.byteLength; at += 2) {
    const scaled = Math.round(wav.readInt16LE(at) * gain)
    wav.writeInt16LE(Math.max(-32768, Math.min(32767, scaled)), at)
  }
  return new Uint8Array(wav)
}

// The recogniser runs at the lowest priority, so on a busy machine it gets the time it needs.
describe('the offline recogniser', { timeout: 120_000 }, () => {
  it.each([
    ['as the voice speaks it', 1],
    ['raised as a microphone with automatic gain does', 1.8],
    ['from a quiet microphone', 0.1],
  ])('hears "hello world" %s', async (_name, gain) => {
    expect(await recogniseOffline(spoken('hello world', gain))).toBe('hello world')
  })
})
