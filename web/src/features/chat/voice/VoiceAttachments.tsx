import type { MessageAttachment } from '@/features/chat/api/chat-types'
import { VoiceMessagePlayer } from './VoiceMessagePlayer'

/** The voice recordings among a message's attachments, each with its own player. */
export function VoiceAttachments({
  attachments,
  channelId,
  className,
}: {
  attachments: readonly MessageAttachment[]
  channelId?: string
  className?: string
}) {
  const voices = attachments.filter((attachment) => attachment.file_type.startsWith('audio/'))
  if (voices.length === 0) return null
  return (
    <div className={className}>
      {voices.map((voice) => (
        <VoiceMessagePlayer
          key={voice.id}
          url={voice.public_url}
          duration={voice.width}
          waveformLength={voice.height}
          attachmentId={voice.id}
          transcript={voice.transcript}
          channelId={channelId}
        />
      ))}
    </div>
  )
}
