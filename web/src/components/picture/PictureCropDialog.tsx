import { Cancel01Icon, Image01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useRef, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import { Dialog, DialogContent, DialogFooter, DialogHeader, DialogTitle } from '@/components/ui/dialog'
import { Spinner } from '@/components/ui/spinner'
import { cropPicture } from '@/lib/picture-crop'
import { PICTURE_MAX_BYTES } from '@/lib/stored-picture'
import { cn } from '@/lib/utils'
import { PictureFraming, type Framing } from './PictureFraming'

const ACCEPTED_TYPES = 'image/jpeg,image/png,image/webp,image/gif'

interface PictureCropDialogProps {
  open: boolean
  onOpenChange: (open: boolean) => void
  title: string
  previewAlt: string
  shape: 'rectangle' | 'circle'
  className?: string
  /** Stores the cut square; true when it was stored and the dialog may close. */
  save: (picture: Blob) => Promise<boolean>
}

/** Picks a picture, frames a square of it in the cropper and hands the cut 500 px square on. */
export function PictureCropDialog({
  open,
  onOpenChange,
  title,
  previewAlt,
  shape,
  className,
  save,
}: PictureCropDialogProps) {
  const { t } = useTranslation()
  const input = useRef<HTMLInputElement>(null)
  const [image, setImage] = useState<string | null>(null)
  const [framing, setFraming] = useState<Framing | null>(null)
  const [saving, setSaving] = useState(false)

  const dropImage = () => {
    if (image) URL.revokeObjectURL(image)
    setImage(null)
    setFraming(null)
  }

  const close = (next: boolean) => {
    if (next || saving) return
    dropImage()
    onOpenChange(false)
  }

  const choose = (file: File | undefined) => {
    if (!file) return
    if (!file.type.startsWith('image/')) {
      toast.error(t('avatar.invalidFileType'), { description: t('avatar.selectImageFile') })
      return
    }
    if (file.size > PICTURE_MAX_BYTES) {
      toast.error(t('avatar.fileTooLarge'), { description: t('avatar.selectSmallerImage') })
      return
    }
    dropImage()
    setImage(URL.createObjectURL(file))
  }

  const submit = async () => {
    if (!image || !framing) return
    setSaving(true)
    try {
      const picture = await cropPicture(image, framing.area, framing.rotation).catch(() => null)
      if (!picture) {
        toast.error(t('avatar.cropFailed'), { description: t('errors.tryAgain') })
        return
      }
      if (await save(picture)) {
        dropImage()
        onOpenChange(false)
      }
    } finally {
      setSaving(false)
    }
  }

  return (
    <Dialog open={open} onOpenChange={close}>
      <DialogContent className={cn('sm:max-w-md', className)}>
        <DialogHeader>
          <DialogTitle>{title}</DialogTitle>
        </DialogHeader>
        <input
          ref={input}
          type="file"
          accept={ACCEPTED_TYPES}
          className="hidden"
          data-testid="picture-file-input"
          onChange={(event) => {
            choose(event.target.files?.[0])
            event.target.value = ''
          }}
        />
        {image ? (
          <div className="space-y-4">
            <PictureFraming key={image} image={image} alt={previewAlt} shape={shape} onFramed={setFraming} />
            <Button type="button" variant="outline" className="w-full" onClick={dropImage} disabled={saving}>
              {t('avatar.changeImage')}
            </Button>
          </div>
        ) : (
          <button
            type="button"
            onClick={() => input.current?.click()}
            className="flex w-full flex-col items-center justify-center gap-2 rounded-lg border-2 border-dashed p-8 text-center transition-colors hover:bg-muted/50"
          >
            <HugeiconsIcon icon={Image01Icon} className="size-10 text-muted-foreground" />
            <span className="text-sm font-medium">{t('avatar.clickToSelect')}</span>
            <span className="text-xs text-muted-foreground">{t('avatar.formatHint')}</span>
          </button>
        )}
        <DialogFooter>
          <Button type="button" variant="outline" onClick={() => close(false)} disabled={saving}>
            <HugeiconsIcon icon={Cancel01Icon} className="size-4" />
            {t('common.cancel')}
          </Button>
          <Button type="button" onClick={() => void submit()} disabled={!image || !framing || saving}>
            {saving ? <Spinner size="sm" light /> : null}
            {t('common.save')}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  )
}
