import { useCallback, useMemo } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { backendClient } from '@/lib/backend-client'
import { errorMessage } from '@/lib/error-message'
import type { MessageAttachment } from '@/features/chat/api/chat-types'
import {
  isPreparing,
  isSendable,
  useDraft,
  useDraftStore,
  type PendingImage,
} from '@/features/chat/composer/draft-store'
import { compressImage } from './compress-image'
import { attachmentFileName, pendingImageId, pickImages } from './image-limits'

export const ATTACHMENTS_BUCKET = 'message-attachments'

export type UploadResult =
  { success: true; attachment: MessageAttachment } | { success: false; error: string }

/** The pending pictures of one draft: checked, re-encoded at once, uploaded once the message exists. */
export function useImageAttachments(channelId: string, key: string = channelId) {
  const { t } = useTranslation()
  const { images } = useDraft(key)

  const addImages = useCallback(
    (files: File[]) => {
      const store = useDraftStore.getState()
      const pending = store.drafts[key]?.images.length ?? 0
      const { accepted, notices } = pickImages(files, pending, t)
      for (const n of notices)
        (n.kind === 'error' ? toast.error : toast.warning)(n.title, { description: n.description })
      if (accepted.length === 0) return
      const added: PendingImage[] = accepted.map((file) => ({
        id: pendingImageId(),
        file,
        preview: URL.createObjectURL(file),
        status: 'pending',
        progress: 0,
      }))
      store.setImages(key, (list) => [...list, ...added])
      for (const image of added) {
        store.updateImage(key, image.id, { status: 'compressing', progress: 10 })
        compressImage(image.file)
          .then(({ blob, width, height }) =>
            store.updateImage(key, image.id, {
              status: 'pending',
              progress: 50,
              compressed: { blob, width, height },
            }),
          )
          .catch((err) => {
            console.error('Compression failed:', err)
            const failed = t('messages.images.compressFailed')
            store.updateImage(key, image.id, { status: 'error', error: failed })
            toast.error(failed)
          })
      }
    },
    [key, t],
  )

  const removeImage = useCallback(
    (id: string) =>
      useDraftStore.getState().setImages(key, (list) => {
        const gone = list.find((image) => image.id === id)
        if (gone) URL.revokeObjectURL(gone.preview)
        return list.filter((image) => image.id !== id)
      }),
    [key],
  )

  const clearAll = useCallback(
    () =>
      useDraftStore.getState().setImages(key, (list) => {
        for (const image of list) URL.revokeObjectURL(image.preview)
        return []
      }),
    [key],
  )

  /** Once none of the given pictures is still being re-encoded: those of them ready to go. */
  const whenPrepared = useCallback(
    (ids: readonly string[]) =>
      new Promise<string[]>((resolve) => {
        const settled = (state: ReturnType<typeof useDraftStore.getState>) => {
          const held = (state.drafts[key]?.images ?? []).filter((image) => ids.includes(image.id))
          if (held.some(isPreparing)) return false
          resolve(held.filter(isSendable).map((image) => image.id))
          return true
        }
        if (settled(useDraftStore.getState())) return
        const stop = useDraftStore.subscribe((state) => {
          if (settled(state)) stop()
        })
      }),
    [key],
  )

  /**
   * Uploads the given pictures one after another to the message just written: those still ready
   * to go (a failed upload is tried again); one removed meanwhile is left out, one not re-encoded
   * is reported as not ready.
   */
  const uploadAll = useCallback(
    async (messageId: string, ids: readonly string[]): Promise<UploadResult[]> => {
      const store = useDraftStore.getState()
      const results: UploadResult[] = []
      for (const id of ids) {
        const image = useDraftStore.getState().drafts[key]?.images.find((held) => held.id === id)
        if (!image) continue
        if (!isSendable(image) || !image.compressed) {
          results.push({
            success: false,
            error: image.error ?? t('messages.images.notReady'),
          })
          continue
        }
        store.updateImage(key, image.id, { status: 'uploading', progress: 60, error: undefined })
        const fileName = attachmentFileName()
        const storagePath = `${channelId}/${messageId}/${fileName}`
        try {
          const bucket = backendClient.storage.from(ATTACHMENTS_BUCKET)
          const upload = await bucket.upload(storagePath, image.compressed.blob, {
            cacheControl: '31536000',
            contentType: 'image/webp',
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
              file_type: 'image/webp',
              file_size: image.compressed.blob.size,
              width: image.compressed.width,
              height: image.compressed.height,
            })
            .select()
            .single()
          if (error) {
            await bucket.remove([storagePath])
            throw error
          }
          const attachment = data
          store.updateImage(key, image.id, {
            status: 'complete',
            progress: 100,
            uploaded: { storagePath, publicUrl: attachment.public_url },
          })
          results.push({ success: true, attachment })
        } catch (err) {
          console.error('Upload failed:', err)
          const failed = t('messages.images.uploadFailed')
          // It keeps its re-encoded picture beside the error: the next Send tries it again.
          store.updateImage(key, image.id, { status: 'error', progress: 50, error: failed })
          toast.error(failed, { description: errorMessage(err) || t('errors.tryAgain') })
          results.push({ success: false, error: errorMessage(err) || failed })
        }
      }
      return results
    },
    [channelId, key, t],
  )

  return useMemo(
    () => ({
      pendingImages: images,
      addImages,
      removeImage,
      clearAll,
      uploadAll,
      whenPrepared,
      hasImages: images.length > 0,
      isUploading: images.some((image) => image.status === 'uploading'),
      isCompressing: images.some(isPreparing),
    }),
    [images, addImages, removeImage, clearAll, uploadAll, whenPrepared],
  )
}
