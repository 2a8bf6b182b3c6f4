import { backendClient } from './backend-client'
import { isStoredObjectAddress } from './storage-address'

/** Profile pictures and workspace logos share the public avatars bucket. */
export const PICTURE_BUCKET = 'avatars'

export const PICTURE_MAX_BYTES = 5 * 1024 * 1024

const EXTENSIONS: Record<string, string> = {
  'image/webp': 'webp',
  'image/png': 'png',
  'image/jpeg': 'jpg',
}

/**
 * A new object name in `folder` for each upload, with the extension of the type the encoder
 * really gave (an engine without WebP encoding answers PNG). A new name, not one overwritten path,
 * so the row keeps pointing at a whole picture until it is changed to the next one.
 */
export function newPicturePath(folder: string, stem: string, picture: Blob, now = Date.now()): string {
  return `${folder}/${stem}-${now}.${EXTENSIONS[picture.type] ?? 'webp'}`
}

/** Stores the picture and gives its public address. */
export async function storePicture(path: string, picture: Blob): Promise<string> {
  const bucket = backendClient.storage.from(PICTURE_BUCKET)
  const { error } = await bucket.upload(path, picture, {
    cacheControl: '3600',
    contentType: picture.type || 'image/webp',
  })
  if (error) throw error
  return bucket.getPublicUrl(path).data.publicUrl
}

/** The object path of a public address of the bucket when it lies in `folder`, else null. */
export function storedPicturePath(address: string | null | undefined, folder: string): string | null {
  if (!address || !isStoredObjectAddress(address, PICTURE_BUCKET)) return null
  const marker = `/storage/v1/object/public/${PICTURE_BUCKET}/`
  const path = decodeURIComponent(new URL(address).pathname.split(marker)[1] ?? '')
  return path.startsWith(`${folder}/`) ? path : null
}

/** Removes a stored picture; a removal the rules refused (nothing removed) is a failure. */
export async function removeStoredPicture(path: string): Promise<void> {
  const { data, error } = await backendClient.storage.from(PICTURE_BUCKET).remove([path])
  if (error) throw error
  if (data.length === 0) throw new Error(`${path} was not removed`)
}
