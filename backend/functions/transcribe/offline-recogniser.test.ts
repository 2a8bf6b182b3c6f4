import { execFileSync } from 'node:child_process'
import { describe, expect, it } from 'vitest'
import { recogniseOffline } from './offline-recogniser'

/** espeak-ng's en-us voice at 120 words a minute, its samples scaled by `gain`. */
function spoken(text: string, gain = 1): Buffer {
  const wav = execFileSync('espeak-ng', ['-v', 'en-us', '-s', '120', '--stdout', text])
  for (let at = 44; at + 1 < wav.byteLength; at += 2) {
    const scaled = Math.round(wav.readInt16LE(at) * gain)
    wav.writeInt16LE(Math.max(-32768, Math.min(32767, scaled)), at)
  }
  return wav
}

/** The WAV as one-channel constant-bitrate MP3 at 48 kHz, the rate a browser records at. */
function asMp3(wav: Buffer, kbps: number): Buffer {
  return execFileSync(
    'gst-launch-1.0',
    ['-q', 'fdsrc', 'fd=0', '!', 'wavparse', '!', 'audioconvert', '!', 'audioresample', '!']
      .concat(['audio/x-raw,rate=48000,channels=1', '!', 'lamemp3enc', 'target=bitrate', 'cbr=true'])
      .concat([`bitrate=${kbps}`, '!', 'fdsink', 'fd=1']),
    { input: wav },
  )
}

// The recogniser runs at the lowest priority, so on a busy machine it gets the time it needs.
describe('the offline recogniser', { timeout: 120_000 }, () => {
  it.each([
    ['as the voice speaks it', () => spoken('hello world')],
    ['raised as a microphone with automatic gain does', () => spoken('hello world', 1.8)],
    ['from a quiet microphone', () => spoken('hello world', 0.1)],
    ['as a voice message, MP3 at 64 kbps', () => asMp3(spoken('hello world'), 64)],
  ])('hears "hello world" %s', async (_name, recording) => {
    expect(await recogniseOffline(new Uint8Array(recording()))).toBe('hello world')
  })
})
