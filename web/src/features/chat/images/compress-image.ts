import { MAX_SIDE, qualitySteps, scaledSize, TARGET_BYTES } from './image-limits'

export interface CompressOptions {
  maxSizeMB?: number
  maxWidthOrHeight?: number
  quality?: number
  minQuality?: number
}

export interface CompressedImage {
  blob: Blob
  width: number
  height: number
  originalSize: number
  compressedSize: number
}

function loadImage(file: File): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const url = URL.createObjectURL(file)
    const image = new Image()
    image.onload = () => {
      URL.revokeObjectURL(url)
      resolve(image)
    }
    image.onerror = () => {
      URL.revokeObjectURL(url)
      reject(new Error('Failed to load image'))
    }
    image.src = url
  })
}

function encode(canvas: HTMLCanvasElement, quality: number): Promise<Blob> {
  return new Promise((resolve, reject) =>
    canvas.toBlob(
      (blob) => (blob ? resolve(blob) : reject(new Error('Failed to create blob'))),
      'image/webp',
      quality,
    ),
  )
}

/** Re-encodes an image as WebP within the largest side, lowering the quality until it fits the size. */
export async function compressImage(file: File, options: CompressOptions = {}): Promise<CompressedImage> {
  const target = (options.maxSizeMB ?? TARGET_BYTES / 1024 / 1024) * 1024 * 1024
  const image = await loadImage(file)
  const { width, height } = scaledSize(
    image.naturalWidth,
    image.naturalHeight,
    options.maxWidthOrHeight ?? MAX_SIDE,
  )
  const canvas = document.createElement('canvas')
  canvas.width = width
  canvas.height = height
  const context = canvas.getContext('2d')
  if (!context) throw new Error('Failed to get canvas context')
  context.imageSmoothingEnabled = true
  context.imageSmoothingQuality = 'high'
  context.drawImage(image, 0, 0, width, height)
  let blob: Blob | null = null
  for (const quality of qualitySteps(options.quality ?? 0.85, options.minQuality ?? 0.5)) {
    blob = await encode(canvas, quality)
    if (blob.size <= target) break
  }
  if (!blob) throw new Error('Failed to create blob')
  return { blob, width, height, originalSize: file.size, compressedSize: blob.size }
}
