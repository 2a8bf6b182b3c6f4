import { useCallback, useEffect, useRef, useState } from 'react'
import { useTranslation } from 'react-i18next'
import RecordRTC, { StereoAudioRecorder } from 'recordrtc'
import { toast } from 'sonner'
import { SPEECH_CAPTURE } from '@/components/voice/speech-capture'
import { convertToMp3 } from './convert-to-mp3'
import { MAX_VOICE_SECONDS, waveformSample } from './voice-rules'

interface Capture {
  stream: MediaStream
  context: AudioContext
  analyser: AnalyserNode
  recorder: RecordRTC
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

/** Records the microphone as WAV with a live waveform, and gives it back as MP3 (WAV if that fails). */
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
    held.recorder.destroy()
  }, [])

  const elapsed = () => (Date.now() - startedAt.current - pausedTotal.current) / 1000

  const stopRecording = useCallback(async (): Promise<Blob | null> => {
    const held = capture.current
    if (!held || stopping.current) return null
    stopping.current = true
    const seconds = Math.min(elapsed(), maxDuration)
    setDuration(seconds)
    window.clearInterval(held.sampleTimer)
    window.clearInterval(held.clockTimer)
    const wav = await new Promise<Blob>((resolve) =>
      held.recorder.stopRecording(() => resolve(held.recorder.getBlob())),
    )
    let recording: Blob = wav
    try {
      recording = await convertToMp3(wav)
    } catch (err) {
      console.error('Error converting to MP3:', err)
      toast.error(t('voice.mp3Failed'), {
        description: err instanceof Error ? err.message : t('voice.unknownError'),
      })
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
      const recorder = new RecordRTC(stream, {
        type: 'audio',
        recorderType: StereoAudioRecorder,
        numberOfAudioChannels: 1,
        mimeType: 'audio/wav',
        disableLogs: true,
      })
      recorder.startRecording()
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
      capture.current = { stream, context, analyser, recorder, sampleTimer, clockTimer }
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
    capture.current.recorder.pauseRecording()
    paused.current = true
    pausedAt.current = Date.now()
    setIsPaused(true)
  }, [])

  const resumeRecording = useCallback(() => {
    if (!capture.current || !paused.current) return
    capture.current.recorder.resumeRecording()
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
