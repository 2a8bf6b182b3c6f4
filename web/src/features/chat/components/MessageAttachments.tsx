import type { Message } from '@/features/chat/api/chat-types'
import { AttachmentImageGrid } from '@/features/chat/images/AttachmentImageGrid'
import { VoiceAttachments } from '@/features/chat/voice/VoiceAttachments'

/** What a message carries beside its text, drawn the same in the list, its replies and threads. */
export function MessageAttachments({ message }: { message: Message }) {
  const attachments = message.kb_message_attachments ?? []
  if (attachments.length === 0) return null
  return (
    <>
      <AttachmentImageGrid attachments={attachments} className="mt-1" />
      <VoiceAttachments attachments={attachments} channelId={message.channel_id} className="mt-1" />
    </>
  )
}
