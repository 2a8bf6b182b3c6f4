import { QueryClient, QueryClientProvider } from '@tanstack/react-query'
import { fireEvent, render, screen, waitFor } from '@testing-library/react'
import { toast } from 'sonner'
import { beforeEach, describe, expect, it, vi } from 'vitest'
import { MessageComposer } from '@/features/chat/composer/MessageComposer'

const sent = { id: 'm1', channel_id: 'c1', parent_message_id: null }
const send = vi.fn(async () => sent)
const discard = vi.fn(async () => sent)
const upload = vi.fn(async () => ({ error: new Error('The storage is full') }))
let recording = { blob: new Blob([new Uint8Array(10)], { type: 'audio/mp3' }), seconds: 2 }

vi.mock('sonner', () => ({ toast: { error: vi.fn(), warning: vi.fn() } }))
vi.mock('@/features/chat/api/chat-mutations', () => ({
  useSendMessage: () => ({ mutateAsync: send }),
  useDiscardEmptyMessage: () => ({ mutateAsync: discard }),
}))
vi.mock('@/features/chat/api/mention-members', () => ({ useMentionMembers: () => ({ members: [] }) }))
vi.mock('@/lib/backend-client', () => ({
  backendClient: { storage: { from: () => ({ upload, remove: vi.fn(async () => ({})) }) } },
}))
// The recorder's own work (microphone, encoding) is not what these cases are about.
vi.mock('./VoiceRecorderBar', () => ({
  VoiceRecorderBar: ({ onSend }: { onSend(blob: Blob, seconds: number, samples: number[]): void }) => (
    <button type="button" onClick={() => onSend(recording.blob, recording.seconds, [0.5])}>
      send the recording
    </button>
  ),
}))

function renderComposer() {
  render(
    <QueryClientProvider client={new QueryClient()}>
      <MessageComposer channelId="c1" channel={null} />
    </QueryClientProvider>,
  )
  fireEvent.click(screen.getByRole('button', { name: /Record/ }))
  fireEvent.click(screen.getByRole('button', { name: 'send the recording' }))
}

describe('sending a voice message', () => {
  beforeEach(() => vi.clearAllMocks())

  it.each([
    ['too short', new Blob([new Uint8Array(10)]), 0.3, 'Audio too short (min 0.5 seconds)'],
    ['too long', new Blob([new Uint8Array(10)]), 301, 'Audio too long (max 5 minutes)'],
    ['too large', new Blob([new Uint8Array(10 * 1_048_576 + 1)]), 2, 'Audio file too large (max 10MB)'],
  ])('refuses a recording %s before any message is written', async (_name, blob, seconds, text) => {
    recording = { blob, seconds }
    renderComposer()
    await waitFor(() => expect(toast.error).toHaveBeenCalledWith('Invalid audio', { description: text }))
    expect(send).not.toHaveBeenCalled()
    expect(upload).not.toHaveBeenCalled()
  })

  it('takes back the message of a recording that could not be stored, with one error', async () => {
    recording = { blob: new Blob([new Uint8Array(10)], { type: 'audio/mp3' }), seconds: 2 }
    renderComposer()
    await waitFor(() => expect(discard).toHaveBeenCalledWith(sent))
    expect(send).toHaveBeenCalledWith({ channel_id: 'c1', content: '', parent_message_id: null })
    expect(toast.error).toHaveBeenCalledTimes(1)
    expect(toast.error).toHaveBeenCalledWith('Failed to upload voice message', {
      description: 'The storage is full',
    })
  })
})
