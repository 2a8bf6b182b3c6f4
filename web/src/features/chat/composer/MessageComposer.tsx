import { useQueryClient } from '@tanstack/react-query'
import { useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { channelKeys } from '@/features/chat/api/chat-keys'
import { useDiscardEmptyMessage, useSendMessage } from '@/features/chat/api/chat-mutations'
import type { Channel } from '@/features/chat/api/chat-types'
import { messageFailureText } from '@/features/chat/api/message-errors'
import { useMentionMembers } from '@/features/chat/api/mention-members'
import { useImageAttachments } from '@/features/chat/images/useImageAttachments'
import { useVoiceUpload } from '@/features/chat/voice/useVoiceUpload'
import { ChatInput } from './ChatInput'
import { draftAfterSend, draftKey, isPreparing, isSendable, useDraft, useDraftStore } from './draft-store'

export interface MessageComposerProps {
  channelId: string
  channel: Channel | null | undefined
  parentMessageId?: string | null
  placeholder?: string
  onSuccess?(): void
  className?: string
  disabled?: boolean
  enableImageUpload?: boolean
  enableVoiceMessage?: boolean
}

/** The composer of one conversation (or thread), with its own draft kept while others are open. */
export function MessageComposer({
  channelId,
  channel,
  parentMessageId = null,
  placeholder,
  onSuccess,
  className,
  disabled = false,
  enableImageUpload = true,
  enableVoiceMessage = true,
}: MessageComposerProps) {
  const { t } = useTranslation()
  const cache = useQueryClient()
  const key = draftKey(channelId, parentMessageId)
  const { text } = useDraft(key)
  const images = useImageAttachments(channelId, key)
  const send = useSendMessage()
  const discard = useDiscardEmptyMessage()
  const { members } = useMentionMembers(channel)
  const [sending, setSending] = useState(false)
  const voice = useVoiceUpload(channelId)

  // The recording is checked before the message is written, and a message whose recording could
  // not be stored is taken back: nothing is left empty, and the person sees one error.
  const sendVoice = async (recording: Blob, seconds: number, samples: number[]) => {
    if (sending || voice.isUploading) return
    const refused = voice.audioLimitFailure(recording, seconds)
    if (refused) {
      toast.error(t('voice.invalidAudio'), { description: refused })
      return
    }
    setSending(true)
    let message: Awaited<ReturnType<typeof send.mutateAsync>>
    try {
      message = await send.mutateAsync({
        channel_id: channelId,
        content: '',
        parent_message_id: parentMessageId,
      })
    } catch (err) {
      console.error('Failed to send voice message:', err)
      toast.error(t('voiceMessage.sendFailed'), { description: messageFailureText(err, t) })
      setSending(false)
      return
    }
    try {
      const stored = await voice.uploadAudio(message.id, recording, seconds, samples)
      if (!stored.success) {
        await discard.mutateAsync(message).catch((err: unknown) => {
          console.error('Failed to take back an empty message:', err)
          void cache.invalidateQueries({ queryKey: channelKeys.messages(channelId) })
        })
        toast.error(t('voiceMessage.uploadFailed'), { description: stored.error })
        return
      }
      void cache.invalidateQueries({ queryKey: channelKeys.messages(channelId) })
      if (parentMessageId) void cache.invalidateQueries({ queryKey: channelKeys.thread(parentMessageId) })
      voice.clearAudio()
      onSuccess?.()
    } finally {
      setSending(false)
    }
  }

  const submit = async () => {
    const content = text.trim()
    const held = images.pendingImages.filter((image) => isSendable(image) || isPreparing(image))
    if ((content === '' && held.length === 0) || sending || images.isUploading) return
    // The draft this send belongs to, whatever conversation is open when it ends, and what it held:
    // the box stays open for writing while the message goes.
    const sentKey = key
    const sentText = text
    setSending(true)
    try {
      // Pictures still being re-encoded go with the message once they are ready.
      const pictures = await images.whenPrepared(held.map((image) => image.id))
      if (content === '' && pictures.length === 0) {
        toast.error(t('messages.imagesNotPrepared'))
        return
      }
      const message = await send.mutateAsync({
        channel_id: channelId,
        content,
        parent_message_id: parentMessageId,
      })
      if (pictures.length > 0) {
        const results = await images.uploadAll(message.id, pictures)
        const stored = results.filter((result) => result.success).length
        if (content === '' && stored === 0) {
          // Nothing of it was stored: it is taken back, and its pictures wait in the strip.
          await discard.mutateAsync(message).catch((err: unknown) => {
            console.error('Failed to take back an empty message:', err)
            void cache.invalidateQueries({ queryKey: channelKeys.messages(channelId) })
          })
          toast.warning(t('messages.imagesNotSent'))
          return
        }
        if (stored < results.length) toast.warning(t('messages.someImagesFailed'))
        void cache.invalidateQueries({ queryKey: channelKeys.messages(channelId) })
        if (parentMessageId) void cache.invalidateQueries({ queryKey: channelKeys.thread(parentMessageId) })
      }
      const store = useDraftStore.getState()
      store.setText(sentKey, draftAfterSend(store.drafts[sentKey]?.text ?? '', sentText))
      // Sent pictures leave the strip; failed ones stay with their error, to be sent again.
      store.setImages(sentKey, (list) =>
        list.filter((image) => {
          if (image.status !== 'complete') return true
          URL.revokeObjectURL(image.preview)
          return false
        }),
      )
      onSuccess?.()
    } catch (err) {
      console.error('Failed to send message:', err)
      toast.error(t('messages.sendFailed'), {
        description: messageFailureText(err, t),
      })
    } finally {
      setSending(false)
    }
  }

  return (
    <ChatInput
      className={className}
      value={text}
      onChange={(value) => useDraftStore.getState().setText(key, value)}
      onSubmit={() => void submit()}
      placeholder={disabled ? t('messages.channelArchived') : (placeholder ?? t('messages.typeMessage'))}
      disabled={disabled}
      isLoading={sending || images.isUploading || voice.isUploading}
      showVoiceMessage={enableVoiceMessage}
      onVoiceMessage={(recording, seconds, samples) => void sendVoice(recording, seconds, samples)}
      enableMarkdown
      enableImageUpload={enableImageUpload}
      pendingImages={images.pendingImages}
      onImagesChange={images.addImages}
      onRemoveImage={images.removeImage}
      onClearImages={images.clearAll}
      workspaceMembers={members}
      showChannelMention={channel?.channel_type !== 'dm'}
    />
  )
}
