import { useEffect, useRef, useState } from 'react'
import { SPEECH_CAPTURE } from '@/components/voice/speech-capture'
import { WaveformBars, type WaveformDrawing } from './WaveformBars'

export interface LiveWaveformProps extends WaveformDrawing {
  active: boolean
  processing?: boolean
  fftSize?: number
  smoothingTimeConstant?: number
  sensitivity?: number
  onError?(error: Error): void
  className?: string
}

const PROCESSING_BARS = 45

/** Mirrors the live frequency band of the microphone, or shows animated bars while processing. */
export function LiveWaveform({
  active,
  processing = false,
  fftSize = 256,
  smoothingTimeConstant = 0.8,
  sensitivity = 1,
  onError,
  className,
  ...drawing
}: LiveWaveformProps) {
  const [data, setData] = useState<number[]>([])
  const last = useRef<number[]>([])
  const reportError = useRef(onError)
  useEffect(() => {
    reportError.current = onError
  })

  useEffect(() => {
    if (!active) return
    let frame = 0
    let stopped = false
    let stream: MediaStream | null = null
    let context: AudioContext | null = null
    void navigator.mediaDevices
      .getUserMedia(SPEECH_CAPTURE)
      .then((media) => {
        if (stopped) {
          for (const track of media.getTracks()) track.stop()
          return
        }
        stream = media
        context = new AudioContext()
        const analyser = context.createAnalyser()
        analyser.fftSize = fftSize
        analyser.smoothingTimeConstant = smoothingTimeConstant
        context.createMediaStreamSource(media).connect(analyser)
        const bins = new Uint8Array(analyser.frequencyBinCount)
        const tick = () => {
          analyser.getByteFrequencyData(bins)
          const band = bins.slice(Math.floor(bins.length * 0.05), Math.floor(bins.length * 0.4))
          const half = [...band.slice(0, Math.floor(band.length / 2))].map((v) =>
            Math.min(1, (v / 255) * sensitivity),
          )
          const values = [...half].reverse().concat(half)
          last.current = values
          setData(values)
          frame = requestAnimationFrame(tick)
        }
        frame = requestAnimationFrame(tick)
      })
      .catch((err: unknown) => reportError.current?.(err instanceof Error ? err : new Error(String(err))))
    return () => {
      stopped = true
      cancelAnimationFrame(frame)
      for (const track of stream?.getTracks() ?? []) track.stop()
      void (context as AudioContext | null)?.close().catch(() => {})
    }
  }, [active, fftSize, smoothingTimeConstant, sensitivity])

  useEffect(() => {
    if (active || !processing) return
    let frame = 0
    let phase = 0
    let blend = 0
    const from = last.current
    const tick = () => {
      phase += 0.03
      blend = Math.min(1, blend + 0.02)
      const values = Array.from({ length: PROCESSING_BARS }, (_, i) => {
        const weight = 1 - 0.4 * Math.abs((i - 22.5) / 22.5)
        let value =
          (0.2 +
            Math.sin(1.5 * phase + 0.15 * i) * 0.25 +
            Math.sin(0.8 * phase - 0.1 * i) * 0.2 +
            Math.cos(2 * phase + 0.05 * i) * 0.15) *
          weight
        if (blend < 1 && from.length > 0) {
          const previous = from[Math.floor((i / PROCESSING_BARS) * from.length)] ?? 0
          value = previous * (1 - blend) + value * blend
        }
        return Math.min(1, Math.max(0.05, value))
      })
      setData(values)
      frame = requestAnimationFrame(tick)
    }
    frame = requestAnimationFrame(tick)
    return () => cancelAnimationFrame(frame)
  }, [active, processing])

  return <WaveformBars data={data} className={className} {...drawing} />
}
