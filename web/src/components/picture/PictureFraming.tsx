import { ZoomInAreaIcon, ZoomOutAreaIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { memo, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { Cropper, type CropArea, type CropPosition } from '@/components/ui/cropper'
import { Slider } from '@/components/ui/slider'

export interface Framing {
  /** In pixels of the picture's natural box turned by `rotation`. */
  area: CropArea
  rotation: number
}

interface PictureFramingProps {
  image: string
  alt: string
  shape: 'rectangle' | 'circle'
  /** Told once a move, zoom or turn has settled, not on every step of a drag. */
  onFramed: (framing: Framing) => void
}

/**
 * The cropper and its zoom slider. A drag changes the position every frame, so the position is kept
 * here, where only the cropper draws again, and not in the dialog around it.
 */
export function PictureFraming({ image, alt, shape, onFramed }: PictureFramingProps) {
  const [crop, setCrop] = useState<CropPosition>({ x: 0, y: 0 })
  const [zoom, setZoom] = useState(1)
  const [rotation, setRotation] = useState(0)
  return (
    <>
      <div className="relative aspect-square w-full overflow-hidden rounded-lg bg-muted">
        <Cropper
          image={image}
          alt={alt}
          crop={crop}
          zoom={zoom}
          rotation={rotation}
          aspectRatio={1}
          shape={shape}
          onCropChange={setCrop}
          onZoomChange={setZoom}
          onRotationChange={setRotation}
          onCropComplete={(area) => onFramed({ area, rotation })}
        />
      </div>
      <ZoomSlider zoom={zoom} onZoomChange={setZoom} />
    </>
  )
}

/** Kept apart so that a drag, which leaves the zoom alone, does not draw the slider again. */
const ZoomSlider = memo(function ZoomSlider({
  zoom,
  onZoomChange,
}: {
  zoom: number
  onZoomChange: (zoom: number) => void
}) {
  const { t } = useTranslation()
  return (
    <div className="flex items-center gap-3">
      <HugeiconsIcon icon={ZoomOutAreaIcon} className="size-4 text-muted-foreground" />
      <Slider
        aria-label={t('avatar.zoom')}
        value={[zoom]}
        min={1}
        max={3}
        step={0.1}
        onValueChange={([value]) => onZoomChange(value ?? 1)}
      />
      <HugeiconsIcon icon={ZoomInAreaIcon} className="size-4 text-muted-foreground" />
    </div>
  )
})
