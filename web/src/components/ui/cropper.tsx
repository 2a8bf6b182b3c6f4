import EasyCrop, { type Area, type Point } from 'react-easy-crop'
import { cn } from '@/lib/utils'

export type { Area as CropArea, Point as CropPosition }

export interface CropperProps {
  image: string
  alt: string
  crop: Point
  zoom: number
  onCropChange: (crop: Point) => void
  onZoomChange: (zoom: number) => void
  /** The chosen area in whole pixels of the picture's natural box, rotated by `rotation`. */
  onCropComplete: (areaPixels: Area) => void
  rotation?: number
  onRotationChange?: (rotation: number) => void
  aspectRatio?: number
  minZoom?: number
  maxZoom?: number
  keyboardStep?: number
  shape?: 'rectangle' | 'circle'
  withGrid?: boolean
  className?: string
}

/**
 * Frames part of a picture: it moves under a fixed frame (mouse, touch, arrow keys), zooms (wheel,
 * pinch) and turns (two fingers). It never touches pixels; the caller cuts the reported area out.
 */
export function Cropper({
  image,
  alt,
  crop,
  zoom,
  onCropChange,
  onZoomChange,
  onCropComplete,
  rotation = 0,
  onRotationChange,
  aspectRatio = 4 / 3,
  minZoom = 1,
  maxZoom = 3,
  keyboardStep = 1,
  shape = 'rectangle',
  withGrid = false,
  className,
}: CropperProps) {
  return (
    <div data-slot="cropper-wrapper" className={cn('relative size-full overflow-hidden', className)}>
      <EasyCrop
        image={image}
        crop={crop}
        zoom={zoom}
        rotation={rotation}
        aspect={aspectRatio}
        minZoom={minZoom}
        maxZoom={maxZoom}
        keyboardStep={keyboardStep}
        cropShape={shape === 'circle' ? 'round' : 'rect'}
        showGrid={withGrid}
        onCropChange={onCropChange}
        onZoomChange={onZoomChange}
        onRotationChange={onRotationChange}
        onCropComplete={(_percent, pixels) => onCropComplete(pixels)}
        mediaProps={{ alt, 'data-slot': 'cropper-image' } as React.ImgHTMLAttributes<HTMLElement>}
        cropperProps={{ 'data-slot': 'cropper-area' } as React.HTMLAttributes<HTMLDivElement>}
        classes={{ containerClassName: 'cursor-move select-none touch-none' }}
      />
    </div>
  )
}
