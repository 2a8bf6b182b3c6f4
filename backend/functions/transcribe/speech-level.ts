// The recogniser hears a short recording with the cepstral mean its model starts from, which fits
// speech at a moderate level: a loud recording (a microphone with automatic gain, a synthesised
// voice near full scale) is misheard. Bringing every recording's peak to that level first makes
// what is heard independent of how loud it was recorded.
const TARGET_PEAK = 4500

/** Scales 16-bit little-endian samples in place so that their peak is at the level the recogniser expects. */
export function levelSpeech(pcm: Buffer): Buffer {
  const end = pcm.byteLength - (pcm.byteLength % 2)
  let peak = 0
  for (let at = 0; at < end; at += 2) peak = Math.max(peak, Math.abs(pcm.readInt16LE(at)))
  if (peak === 0) return pcm
  const gain = TARGET_PEAK / peak
  for (let at = 0; at < end; at += 2) pcm.writeInt16LE(Math.round(pcm.readInt16LE(at) * gain), at)
  return pcm
}
