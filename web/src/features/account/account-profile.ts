import { backendClient } from '@/lib/backend-client'
import { changedRow } from '@/lib/row-writes'
import { newPicturePath, removeStoredPicture, storedPicturePath, storePicture } from '@/lib/stored-picture'

export interface ProfileFields {
  full_name: string
  username: string | null
}

/** Writes the name fields; a taken username comes back as the database's 23505. */
export async function saveProfile(userId: string, fields: ProfileFields): Promise<void> {
  await changedRow(
    backendClient
      .from('kb_profiles')
      .update({ ...fields, updated_at: new Date().toISOString() })
      .eq('id', userId)
      .select('id')
      .single(),
    'updateProfile',
  )
}

/** The step of an avatar change that failed, each told with its own text. */
export class AvatarStepError extends Error {
  constructor(
    readonly step: 'upload' | 'update',
    override readonly cause: unknown,
  ) {
    super(cause instanceof Error ? cause.message : String(cause))
    this.name = 'AvatarStepError'
  }
}

/**
 * The new picture goes under a new name in the user's folder; the profile then points to it, and
 * only then is the old file removed. Gives the new address and, when the old file stayed, why.
 */
export async function replaceAvatar(
  userId: string,
  picture: Blob,
  previous: string | null,
): Promise<{ url: string; oldFileKept: unknown }> {
  const url = await storePicture(newPicturePath(userId, 'avatar', picture), picture).catch(
    (error: unknown) => {
      throw new AvatarStepError('upload', error)
    },
  )
  await changedRow(
    backendClient.from('kb_profiles').update({ avatar_url: url }).eq('id', userId).select('id').single(),
    'updateProfile',
  ).catch((error: unknown) => {
    throw new AvatarStepError('update', error)
  })
  const oldPath = storedPicturePath(previous, userId)
  if (!oldPath) return { url, oldFileKept: null }
  const oldFileKept = await removeStoredPicture(oldPath).then(
    () => null,
    (error: unknown) => error ?? new Error('not removed'),
  )
  return { url, oldFileKept }
}
