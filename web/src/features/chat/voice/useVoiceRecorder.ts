import { useCallback, useEffect, useRef, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { SPEECH_CAPTURE, speechRecordingType } from '@/components/voice/speech-capture'
import { convertToMp3 } from './convert-to-mp3'
import { MAX_VOICE_SECONDS, waveformSample } from './voice-rules'

interface Capture {
  stream: MediaStream
  context: AudioContext
  analyser: AnalyserNode
  recorder: MediaRecorder
  chunks: Blob[]
  sampleTimer: number
  clockTimer: number
}

export interface VoiceRecorderOptions {
  maxDuration?: number
  /** Milliseconds between waveform samples. */
  sampleRate?: number
  /** Called once when the recording reaches the maximum duration and has been stopped. */
  onMaxDuration?(recording: Blob | null, seconds: number, samples: number[]): void
}

/** Records the microphone with a live waveform, and gives it back as MP3 (as recorded if that fails). */
export function useVoiceRecorder({
  maxDuration = MAX_VOICE_SECONDS,
  sampleRate = 50,
  onMaxDuration,
}: VoiceRecorderOptions = {}) {
  const { t } = useTranslation()
  const [isRecording, setIsRecording] = useState(false)
  const [isPaused, setIsPaused] = useState(false)
  const [duration, setDuration] = useState(0)
  const [waveformData, setWaveformData] = useState<number[]>([])
  const [audioBlob, setAudioBlob] = useState<Blob | null>(null)
  const [error, setError] = useState<string | null>(null)
  const capture = useRef<Capture | null>(null)
  const startedAt = useRef(0)
  const pausedAt = useRef(0)
  const pausedTotal = useRef(0)
  const paused = useRef(false)
  const stopping = useRef(false)
  const samples = useRef<number[]>([])
  const atMax = useRef(onMaxDuration)
  useEffect(() => {
    atMax.current = onMaxDuration
  })

  const release = useCallback(() => {
    const held = capture.current
    capture.current = null
    if (!held) return
    window.clearInterval(held.sampleTimer)
    window.clearInterval(held.clockTimer)
    for (const track of held.stream.getTracks()) track.stop()
    void held.context.close().catch(() => {})
    held.recorder.ondataavailable = null
    held.recorder.onstop = null
    if (held.recorder.state !== 'inactive') held.recorder.stop()
  }, [])

  // A pause still running when this is read counts as paused too.
  const elapsed = () => {
    const now = Date.now()
    const pausedNow = paused.current ? now - pausedAt.current : 0
    return (now - startedAt.current - pausedTotal.current - pausedNow) / 1000
  }

  const stopRecording = useCallback(async (): Promise<Blob | null> => {
    const held = capture.current
    if (!held || stopping.current) return null
    stopping.current = true
    const seconds = Math.min(elapsed(), maxDuration)
    setDuration(seconds)
    window.clearInterval(held.sampleTimer)
    window.clearInterval(held.clockTimer)
    const recorded = await new Promise<Blob | null>((resolve) => {
      held.recorder.onstop = () =>
        resolve(
          held.chunks.length > 0
            ? new Blob(held.chunks, { type: held.recorder.mimeType || speechRecordingType() })
            : null,
        )
      held.recorder.stop()
    })
    let recording = recorded
    if (recorded) {
      try {
        recording = await convertToMp3(recorded)
      } catch (err) {
        console.error('Error converting to MP3:', err)
        toast.error(t('voice.mp3Failed'), {
          description: err instanceof Error ? err.message : t('voice.unknownError'),
        })
      }
    }
    release()
    stopping.current = false
    setIsRecording(false)
    setIsPaused(false)
    setAudioBlob(recording)
    return recording
  }, [maxDuration, release, t])

  const startRecording = useCallback(async () => {
    setError(null)
    setAudioBlob(null)
    setWaveformData([])
    samples.current = []
    setDuration(0)
    pausedTotal.current = 0
    paused.current = false
    release()
    let stream: MediaStream | null = null
    let context: AudioContext | null = null
    try {
      stream = await navigator.mediaDevices.getUserMedia(SPEECH_CAPTURE)
      context = new AudioContext()
      const analyser = context.createAnalyser()
      analyser.fftSize = 256
      analyser.smoothingTimeConstant = 0.8
      context.createMediaStreamSource(stream).connect(analyser)
      // The browser's media recorder keeps the microphone's samples as captured. A script processor
      // runs on the page's thread and, when the page is busy, gets its buffers late or not at all:
      // the recording then holds gaps and repeats, and the recogniser hears slowed, broken speech.
      const recorder = new MediaRecorder(stream, { mimeType: speechRecordingType() })
      const chunks: Blob[] = []
      recorder.ondataavailable = (event) => {
        if (event.data.size > 0) chunks.push(event.data)
      }
      recorder.start()
      startedAt.current = Date.now()
      const bins = new Uint8Array(analyser.frequencyBinCount)
      const sampleTimer = window.setInterval(() => {
        if (paused.current) return
        analyser.getByteFrequencyData(bins)
        samples.current = [...samples.current, waveformSample(bins)]
        setWaveformData(samples.current)
      }, sampleRate)
      const clockTimer = window.setInterval(() => {
        if (paused.current) return
        const seconds = elapsed()
        setDuration(seconds)
        if (seconds >= maxDuration) {
          // The longest recording allowed goes to the preview on its own.
          void stopRecording().then((recording) => atMax.current?.(recording, maxDuration, samples.current))
        }
      }, 100)
      capture.current = { stream, context, analyser, recorder, chunks, sampleTimer, clockTimer }
      setIsRecording(true)
      setIsPaused(false)
    } catch (err) {
      for (const track of stream?.getTracks() ?? []) track.stop()
      void context?.close().catch(() => {})
      setError(err instanceof Error && err.message ? err.message : t('voice.startFailed'))
    }
  }, [maxDuration, release, sampleRate, stopRecording, t])

  const pauseRecording = useCallback(() => {
    if (!capture.current || paused.current) return
    capture.current.recorder.pause()
    paused.current = true
    pausedAt.current = Date.now()
    setIsPaused(true)
  }, [])

  const resumeRecording = useCallback(() => {
    if (!capture.current || !paused.current) return
    capture.current.recorder.resume()
    pausedTotal.current += Date.now() - pausedAt.current
    paused.current = false
    setIsPaused(false)
  }, [])

  const cancelRecording = useCallback(() => {
    release()
    setIsRecording(false)
    setIsPaused(false)
    setAudioBlob(null)
    setWaveformData([])
    setDuration(0)
  }, [release])

  useEffect(() => release, [release])

  return {
    isRecording,
    isPaused,
    duration,
    waveformData,
    audioBlob,
    startRecording,
    pauseRecording,
    resumeRecording,
    stopRecording,
    cancelRecording,
    error,
  }
}
