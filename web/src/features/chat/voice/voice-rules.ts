import type { TFunction } from 'i18next'

export const MAX_VOICE_BYTES = 10 * 1024 * 1024
export const MAX_VOICE_SECONDS = 300
export const MIN_VOICE_SECONDS = 0.5
/** Waveform samples kept with a voice message (only their number is stored). */
export const STORED_SAMPLES = 50

/** The first limit a recording breaks, in the order size, longest, shortest; null when it fits. */
export function voiceLimitFailure(size: number, seconds: number, t: TFunction): string | null {
  if (size / 1_048_576 > MAX_VOICE_BYTES / 1_048_576) return t('voice.tooLarge', { max: 10 })
  if (seconds > MAX_VOICE_SECONDS) return t('voice.tooLong', { max: 5 })
  if (seconds < MIN_VOICE_SECONDS) return t('voice.tooShort')
  return null
}

export function voiceExtension(type: string): string {
  if (type.includes('mp3') || type.includes('mpeg')) return 'mp3'
  if (type.includes('mp4')) return 'm4a'
  if (type.includes('ogg')) return 'ogg'
  if (type.includes('wav')) return 'wav'
  return 'webm'
}

const base36 = (length: number) =>
  Array.from({ length }, () => Math.floor(Math.random() * 36).toString(36)).join('')

export function voiceFileName(type: string, now = Date.now()): string {
  return `voice-${now}-${base36(6)}.${voiceExtension(type)}`
}

export function pendingAudioId(now = Date.now()): string {
  return `${now}-${base36(7)}`
}

/** At most 50 samples: bucket b holds the mean of samples floor(b n / 50) up to floor((b + 1) n / 50). */
export function reduceWaveform(samples: readonly number[], size = STORED_SAMPLES): number[] {
  if (samples.length <= size) return [...samples]
  const n = samples.length
  return Array.from({ length: size }, (_, b) => {
    const from = Math.floor((b * n) / size)
    const to = Math.floor(((b + 1) * n) / size)
    if (to <= from) return 0
    let sum = 0
    for (let i = from; i < to; i++) sum += samples[i]!
    return sum / (to - from)
  })
}

/** The 32-bit string hash of the address: the player's bars depend on it alone. */
export function addressSeed(url: string): number {
  let h = 0
  for (let i = 0; i < url.length; i++) h = (Math.imul(h, 31) + url.charCodeAt(i)) | 0
  return Math.abs(h)
}

export function playerBars(url: string, count: number): number[] {
  const seed = addressSeed(url)
  return Array.from({ length: count }, (_, i) => {
    const x = Math.sin(seed + i) * 10000
    return 0.2 + 0.6 * (x - Math.floor(x))
  })
}

/** Minutes, a colon and two-digit seconds. */
export function clockTime(seconds: number): string {
  const whole = Math.max(0, Math.floor(seconds))
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, '0')}`
}

export const PLAYBACK_RATES = [1, 1.5, 2] as const

export function nextPlaybackRate(rate: number): number {
  const at = PLAYBACK_RATES.indexOf(rate as (typeof PLAYBACK_RATES)[number])
  return PLAYBACK_RATES[(at + 1) % PLAYBACK_RATES.length]!
}

/** One waveform sample: the mean of the analyser's bins over 255, within 0.05 ... 1. */
export function waveformSample(bins: ArrayLike<number>): number {
  if (bins.length === 0) return 0.05
  let sum = 0
  for (let i = 0; i < bins.length; i++) sum += bins[i]!
  return Math.min(1, Math.max(0.05, sum / bins.length / 255))
}
