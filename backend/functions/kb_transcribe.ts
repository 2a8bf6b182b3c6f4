import { BlobStore } from '../src/storage/blob-store'
import type { AppContext } from '../src/context'
import { defineFunction, FunctionError, jsonResponse, readForm } from '../src/functions/define'
import type { Caller } from '../src/roles'
import { recogniseOffline } from './transcribe/offline-recogniser'
import { recogniseWithService } from './transcribe/speech-service'

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i
// The column's own limit.
const MAX_TRANSCRIPT_CHARS = 20000

interface Recording {
  bytes: Uint8Array
  name: string
  type: string
}

function recognise(ctx: AppContext, recording: Recording): Promise<string> {
  return ctx.config.speechToText
    ? recogniseWithService(ctx.config.speechToText, recording.bytes, recording.name, recording.type)
    : recogniseOffline(recording.bytes)
}

interface VoiceAttachment {
  transcript: string | null
  file_type: string
  file_name: string
  version: string | null
}

/**
 * The voice attachment as the caller sees it under the row rules, so a person who may not read
 * its channel, or an id that names nothing, finds the same nothing.
 */
async function readableAttachment(ctx: AppContext, caller: Caller, id: string): Promise<VoiceAttachment> {
  const { rows } = await ctx.db.statementAsCaller<{ id: string }>(caller, {
    text: 'select id from public.kb_message_attachments where id = $1',
    values: [id],
  })
  if (!rows[0]) throw new FunctionError(404, 'Voice message not found')
  const found = await ctx.db.query<VoiceAttachment>(
    `select a.transcript, a.file_type, a.file_name, o.metadata ->> 'version' as version
       from public.kb_message_attachments a
       left join storage.objects o on o.bucket_id = 'message-attachments' and o.name = a.storage_path
      where a.id = $1`,
    [id],
  )
  const attachment = found.rows[0]
  if (!attachment) throw new FunctionError(404, 'Voice message not found')
  if (!attachment.file_type.startsWith('audio/')) {
    throw new FunctionError(400, 'This attachment is not a voice message')
  }
  return attachment
}

async function storedRecording(ctx: AppContext, attachment: VoiceAttachment): Promise<Recording> {
  if (!attachment.version) throw new FunctionError(404, "The voice message's file was not found")
  const chunks: Buffer[] = []
  for await (const chunk of new BlobStore(ctx.config.dataDir).open(attachment.version))
    chunks.push(chunk as Buffer)
  return { bytes: Buffer.concat(chunks), name: attachment.file_name, type: attachment.file_type }
}

/** Written once: whoever comes second gets the first text, so every reader sees the same words. */
async function storeTranscript(ctx: AppContext, id: string, text: string): Promise<string> {
  const written = await ctx.db.query<{ transcript: string }>(
    `update public.kb_message_attachments set transcript = $2
      where id = $1 and transcript is null returning transcript`,
    [id, text.slice(0, MAX_TRANSCRIPT_CHARS)],
  )
  if (written.rows[0]) return written.rows[0].transcript
  // A statement of its own, so it sees the text another request wrote meanwhile.
  const stored = await ctx.db.query<{ transcript: string | null }>(
    'select transcript from public.kb_message_attachments where id = $1',
    [id],
  )
  if (!stored.rows[0]) throw new FunctionError(404, 'Voice message not found')
  return stored.rows[0].transcript ?? text
}

/**
 * Dictation (a form with the recording as "audio": its text, nothing kept) or a stored voice
 * message (a form naming "attachmentId": the stored file is transcribed once, whatever bytes come
 * with the request, and everyone gets the stored text).
 */
export default defineFunction({
  async handle({ request, caller, ctx }) {
    if (!caller.userId) throw new FunctionError(401, 'Sign in to transcribe audio')
    const form = await readForm(request)
    const attachmentId = form.get('attachmentId')
    if (attachmentId !== null) {
      if (typeof attachmentId !== 'string' || !UUID.test(attachmentId)) {
        throw new FunctionError(400, "attachmentId must be a voice message's id")
      }
      const attachment = await readableAttachment(ctx, caller, attachmentId)
      if (attachment.transcript !== null) return jsonResponse({ text: attachment.transcript })
      const text = await recognise(ctx, await storedRecording(ctx, attachment))
      // Nothing heard is not kept, so a later request may try again.
      if (!text) return jsonResponse({ text })
      return jsonResponse({ text: await storeTranscript(ctx, attachmentId, text) })
    }
    const audio = form.get('audio')
    if (!(audio instanceof File)) throw new FunctionError(400, 'The form needs the recording as "audio"')
    if (audio.size === 0) throw new FunctionError(400, 'The recording is empty')
    const bytes = new Uint8Array(await audio.arrayBuffer())
    return jsonResponse({
      text: await recognise(ctx, { bytes, name: audio.name || 'recording.webm', type: audio.type }),
    })
  },
})
