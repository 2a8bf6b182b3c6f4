const BLOCK = 1152
const KBPS = 64

/** The recording as one-channel 64 kbps MP3 at its own sample rate. */
export async function convertToMp3(recording: Blob): Promise<Blob> {
  let decoded: AudioBuffer
  const context = new AudioContext()
  try {
    decoded = await context.decodeAudioData(await recording.arrayBuffer())
  } catch (err) {
    console.error('[MP3] AudioContext decode failed:', err)
    throw err
  } finally {
    void context.close()
  }
  const channel = decoded.getChannelData(0)
  const samples = new Int16Array(channel.length)
  for (let i = 0; i < channel.length; i++) {
    samples[i] = Math.max(-32768, Math.min(32767, Math.round(channel[i]! * 32768)))
  }
  // The encoder is loaded with the first recording, not with every conversation.
  let encoder: import('lamejs').Mp3Encoder
  try {
    const { Mp3Encoder } = await import('lamejs')
    encoder = new Mp3Encoder(1, decoded.sampleRate, KBPS)
  } catch (err) {
    console.error('[MP3] Encoder creation failed:', err)
    throw err
  }
  const parts: BlobPart[] = []
  try {
    for (let at = 0; at < samples.length; at += BLOCK) {
      const out = encoder.encodeBuffer(samples.subarray(at, at + BLOCK))
      if (out.length > 0) parts.push(new Uint8Array(out))
    }
    const last = encoder.flush()
    if (last.length > 0) parts.push(new Uint8Array(last))
  } catch (err) {
    console.error('[MP3] Encoding failed:', err)
    throw err
  }
  return new Blob(parts, { type: 'audio/mp3' })
}
