import { useCallback, useEffect, useRef, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { SPEECH_CAPTURE, speechRecordingType } from './speech-capture'

/** The browser's own recorder for dictation: one recording, given once it stops. */
export function useAudioRecorder() {
  const { t } = useTranslation()
  const [isRecording, setIsRecording] = useState(false)
  const [error, setError] = useState<string | null>(null)
  const recorder = useRef<MediaRecorder | null>(null)
  const chunks = useRef<Blob[]>([])

  const release = useCallback(() => {
    const held = recorder.current
    recorder.current = null
    if (!held) return
    if (held.state !== 'inactive') held.stop()
    for (const track of held.stream.getTracks()) track.stop()
  }, [])

  const startRecording = useCallback(async () => {
    setError(null)
    try {
      const stream = await navigator.mediaDevices.getUserMedia(SPEECH_CAPTURE)
      const media = new MediaRecorder(stream, { mimeType: speechRecordingType() })
      chunks.current = []
      media.ondataavailable = (event) => {
        if (event.data.size > 0) chunks.current.push(event.data)
      }
      media.start()
      recorder.current = media
      setIsRecording(true)
    } catch (err) {
      console.error('Error starting recording:', err)
      setError(err instanceof Error && err.message ? err.message : t('voice.microphoneFailed'))
    }
  }, [t])

  const stopRecording = useCallback(
    () =>
      new Promise<Blob | null>((resolve) => {
        const held = recorder.current
        if (!held) return resolve(null)
        held.onstop = () => {
          const parts = chunks.current
          chunks.current = []
          resolve(parts.length > 0 ? new Blob(parts, { type: held.mimeType || speechRecordingType() }) : null)
        }
        release()
        setIsRecording(false)
      }),
    [release],
  )

  const cancelRecording = useCallback(() => {
    const held = recorder.current
    if (held) held.onstop = null
    release()
    chunks.current = []
    setIsRecording(false)
  }, [release])

  useEffect(() => release, [release])

  return { isRecording, startRecording, stopRecording, cancelRecording, error }
}
