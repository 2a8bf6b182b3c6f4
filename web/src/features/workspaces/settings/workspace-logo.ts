import { useMutation } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import { changedRow } from '@/lib/row-writes'
import { newPicturePath, removeStoredPicture, storedPicturePath, storePicture } from '@/lib/stored-picture'
import { signedInUserId } from '@/stores/signed-in-user'

export const logoFolder = (workspaceId: string) => `workspace-logos/${workspaceId}`

/** The step of a logo change that failed, each told with its own text. */
export class LogoStepError extends Error {
  constructor(
    readonly step: 'upload' | 'update',
    override readonly cause: unknown,
  ) {
    super(cause instanceof Error ? cause.message : String(cause))
    this.name = 'LogoStepError'
  }
}

async function pointLogo(workspaceId: string, logoUrl: string | null): Promise<void> {
  await changedRow(
    backendClient
      .from('kb_workspaces')
      .update({ logo_url: logoUrl })
      .eq('id', workspaceId)
      .select('id')
      .single(),
    'updateWorkspace',
  )
}

/** The old file's removal, after the row has let go of it: its failure, or null. */
async function removeOldLogo(workspaceId: string, previous: string | null): Promise<unknown> {
  const oldPath = storedPicturePath(previous, logoFolder(workspaceId))
  if (!oldPath) return null
  return removeStoredPicture(oldPath).then(
    () => null,
    (error: unknown) => error ?? new Error('not removed'),
  )
}

export interface LogoChange {
  url: string | null
  /** Why the old file is still in the bucket, when it is. */
  oldFileKept: unknown
}

/**
 * A new logo goes under a new name; the row then points to it, and only then is the old file
 * removed, so a failure on the way never leaves the workspace pointing at a missing picture.
 */
export async function replaceLogo(
  workspaceId: string,
  picture: Blob,
  previous: string | null,
): Promise<LogoChange> {
  signedInUserId()
  const url = await storePicture(newPicturePath(logoFolder(workspaceId), 'logo', picture), picture).catch(
    (error: unknown) => {
      throw new LogoStepError('upload', error)
    },
  )
  await pointLogo(workspaceId, url).catch((error: unknown) => {
    throw new LogoStepError('update', error)
  })
  return { url, oldFileKept: await removeOldLogo(workspaceId, previous) }
}

/** The row lets go of the logo first, then its file goes. */
export async function removeLogo(workspaceId: string, previous: string | null): Promise<LogoChange> {
  signedInUserId()
  await pointLogo(workspaceId, null)
  return { url: null, oldFileKept: await removeOldLogo(workspaceId, previous) }
}

export function useRemoveLogo() {
  return useMutation({
    mutationFn: ({ workspaceId, previous }: { workspaceId: string; previous: string | null }) =>
      removeLogo(workspaceId, previous),
  })
}
