import type { TFunction } from 'i18next'

export const MAX_IMAGE_BYTES = 10 * 1024 * 1024
export const MAX_IMAGES = 5
export const MAX_SIDE = 2048
export const TARGET_BYTES = 3 * 1024 * 1024

/** A toast the composer shows about files it did not take. */
export interface ImageNotice {
  kind: 'error' | 'warning'
  title: string
  description: string
}

/** The files that fit, in their order, and what to tell about the others, in the user's language. */
export function pickImages(
  files: File[],
  pendingCount: number,
  t: TFunction,
): { accepted: File[]; notices: ImageNotice[] } {
  const notices: ImageNotice[] = []
  const invalid = (description: string) =>
    notices.push({ kind: 'error', title: t('messages.images.invalidFile'), description })
  const valid = files.filter((file) => {
    if (!file.type.startsWith('image/')) {
      invalid(t('messages.images.onlyImages'))
      return false
    }
    if (file.size > MAX_IMAGE_BYTES) {
      invalid(t('messages.images.tooLarge', { size: 10 }))
      return false
    }
    return true
  })
  if (valid.length === 0) return { accepted: [], notices }
  const free = MAX_IMAGES - pendingCount
  if (free <= 0) {
    notices.push({
      kind: 'error',
      title: t('messages.images.tooMany'),
      description: t('messages.images.maxPerMessage', { count: MAX_IMAGES }),
    })
    return { accepted: [], notices }
  }
  if (valid.length > free) {
    notices.push({
      kind: 'warning',
      title: t('messages.images.skipped'),
      description: t('messages.images.onlyMore', { count: free }),
    })
  }
  return { accepted: valid.slice(0, free), notices }
}

/** The size an image is drawn at: unchanged within the largest side, else scaled down to it. */
export function scaledSize(
  width: number,
  height: number,
  maxSide = MAX_SIDE,
): { width: number; height: number } {
  if (width <= maxSide && height <= maxSide) return { width, height }
  const ratio = Math.min(maxSide / width, maxSide / height)
  return { width: Math.round(width * ratio), height: Math.round(height * ratio) }
}

/** The qualities tried in turn, from the first down while still at least the least one. */
export function qualitySteps(first = 0.85, least = 0.5): number[] {
  const steps: number[] = []
  for (let q = first; q >= least - 1e-9; q = Math.round((q - 0.1) * 100) / 100) steps.push(q)
  return steps
}

const randomPart = (length: number) =>
  Array.from(crypto.getRandomValues(new Uint8Array(length)), (b) => (b % 36).toString(36)).join('')

export const pendingImageId = () => `${Date.now()}-${randomPart(7)}`
export const attachmentFileName = () => `image_${Date.now()}_${randomPart(6)}.webp`
