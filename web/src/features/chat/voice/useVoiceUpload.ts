import { useCallback, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { backendClient } from '@/lib/backend-client'
import { errorMessage } from '@/lib/error-message'
import type { MessageAttachment } from '@/features/chat/api/chat-types'
import { ATTACHMENTS_BUCKET } from '@/features/chat/images/useImageAttachments'
import { pendingAudioId, reduceWaveform, voiceFileName, voiceLimitFailure } from './voice-rules'

export interface PendingAudio {
  id: string
  blob: Blob
  duration: number
  waveformData: number[]
  status: 'uploading' | 'complete' | 'error'
  error?: string
  uploaded?: { storagePath: string; publicUrl: string }
}

export type VoiceUploadResult =
  { success: true; attachment: MessageAttachment } | { success: false; error: string }

/** Stores a voice recording as the audio attachment of a message of the channel. */
export function useVoiceUpload(channelId: string) {
  const { t } = useTranslation()
  const [pendingAudio, setPendingAudio] = useState<PendingAudio | null>(null)
  const clearAudio = useCallback(() => setPendingAudio(null), [])

  /** The limit the recording breaks, checked before anything of the message is written. */
  const audioLimitFailure = useCallback(
    (recording: Blob, seconds: number) => voiceLimitFailure(recording.size, seconds, t),
    [t],
  )

  const uploadAudio = useCallback(
    async (
      messageId: string,
      recording: Blob,
      seconds: number,
      samples: number[],
    ): Promise<VoiceUploadResult> => {
      const refused = voiceLimitFailure(recording.size, seconds, t)
      if (refused) return { success: false, error: refused }
      const pending: PendingAudio = {
        id: pendingAudioId(),
        blob: recording,
        duration: seconds,
        waveformData: samples,
        status: 'uploading',
      }
      setPendingAudio(pending)
      const type = recording.type || 'audio/webm'
      const fileName = voiceFileName(type)
      const storagePath = `${channelId}/${messageId}/${fileName}`
      const bucket = backendClient.storage.from(ATTACHMENTS_BUCKET)
      try {
        const upload = await bucket.upload(storagePath, recording, {
          cacheControl: '31536000',
          contentType: type,
        })
        if (upload.error) throw upload.error
        const { data, error } = await backendClient
          .from('kb_message_attachments')
          .insert({
            // The backend takes the channel from the message; the row type asks for it all the same.
            channel_id: channelId,
            message_id: messageId,
            storage_path: storagePath,
            file_name: fileName,
            file_type: type,
            file_size: recording.size,
            width: Math.round(seconds * 1000),
            height: reduceWaveform(samples).length,
          })
          .select()
          .single()
        if (error) {
          await bucket.remove([storagePath])
          throw error
        }
        setPendingAudio({
          ...pending,
          status: 'complete',
          uploaded: { storagePath, publicUrl: data.public_url },
        })
        return { success: true, attachment: data }
      } catch (err) {
        console.error('Audio upload failed:', err)
        setPendingAudio({ ...pending, status: 'error', error: t('voice.uploadAudioFailed') })
        return { success: false, error: errorMessage(err) || t('voice.tryAgain') }
      }
    },
    [channelId, t],
  )

  return {
    pendingAudio,
    clearAudio,
    uploadAudio,
    audioLimitFailure,
    isUploading: pendingAudio?.status === 'uploading',
  }
}
