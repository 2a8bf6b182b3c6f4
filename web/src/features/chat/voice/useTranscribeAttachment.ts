import { useMutation, useQueryClient } from '@tanstack/react-query'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { channelKeys } from '@/features/chat/api/chat-keys'
import { requestTranscription } from '@/components/voice/transcribe-api'

/**
 * Asks the server for a voice message's transcript. The server transcribes the stored recording
 * and keeps the text for every reader; the recording sent beside the id is only the form's
 * audio field.
 */
export function useTranscribeAttachment(channelId: string) {
  const { t } = useTranslation()
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ attachmentId, audioUrl }: { attachmentId: string; audioUrl: string }) => {
      const res = await fetch(audioUrl).catch(() => null)
      if (!res?.ok) throw new Error(t('voice.fetchFailed'))
      const form = new FormData()
      form.append('audio', await res.blob(), 'audio.mp3')
      form.append('attachmentId', attachmentId)
      return (await requestTranscription(form, t('voice.transcriptionFailed'))) ?? ''
    },
    onSuccess: () => void cache.invalidateQueries({ queryKey: channelKeys.messages(channelId) }),
    onError: (err) => {
      console.error('Transcription failed:', err)
      toast.error(t('voice.transcribeFailed'), { description: err.message || t('voice.tryAgain') })
    },
  })
}
