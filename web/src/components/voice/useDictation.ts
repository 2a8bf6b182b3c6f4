import { useCallback, useEffect, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { requestTranscription } from './transcribe-api'
import { useAudioRecorder } from './useAudioRecorder'

/** Speech to text for an input: record, stop, and the words go to `onTranscription`. */
export function useDictation(onTranscription: (text: string) => void) {
  const { t } = useTranslation()
  const recorder = useAudioRecorder()
  const [isTranscribing, setIsTranscribing] = useState(false)
  const [ownError, setOwnError] = useState<string | null>(null)
  const error = ownError ?? recorder.error

  useEffect(() => {
    if (error) toast.error(t('voice.recordingFailed'), { description: error })
  }, [error, t])

  const startRecording = useCallback(async () => {
    setOwnError(null)
    await recorder.startRecording()
  }, [recorder])

  const stopAndTranscribe = useCallback(async () => {
    const recording = await recorder.stopRecording()
    if (!recording) {
      setOwnError(t('voice.noAudio'))
      return
    }
    setIsTranscribing(true)
    try {
      const form = new FormData()
      form.append('audio', recording, 'recording.webm')
      const text = await requestTranscription(form, t('voice.transcriptionFailed'))
      if (text) onTranscription(text)
    } catch (err) {
      console.error('Transcription error:', err)
      setOwnError(err instanceof Error && err.message ? err.message : t('voice.transcriptionFailed'))
    } finally {
      setIsTranscribing(false)
    }
  }, [onTranscription, recorder, t])

  const toggleRecording = useCallback(async () => {
    if (isTranscribing) return
    if (recorder.isRecording) await stopAndTranscribe()
    else await startRecording()
  }, [isTranscribing, recorder.isRecording, startRecording, stopAndTranscribe])

  return {
    isRecording: recorder.isRecording,
    isTranscribing,
    error,
    toggleRecording,
    startRecording,
    stopAndTranscribe,
    cancelRecording: recorder.cancelRecording,
  }
}
