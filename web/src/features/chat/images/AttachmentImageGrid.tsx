import { ArrowLeft01Icon, ArrowRight01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { Direction } from 'radix-ui'
import { useState } from 'react'
import { useTranslation } from 'react-i18next'
import { Dialog, DialogContent, DialogTitle } from '@/components/ui/dialog'
import { cn } from '@/lib/utils'
import type { MessageAttachment } from '@/features/chat/api/chat-types'

const LAYOUT: Record<number, string> = {
  1: 'grid-cols-1 max-w-md',
  2: 'grid-cols-2 max-w-lg',
  3: 'grid-cols-2 max-w-lg',
  4: 'grid-cols-2 max-w-lg',
}

/** A message's pictures: one whole, several as square tiles; each opens the viewer. */
export function AttachmentImageGrid({
  attachments,
  className,
}: {
  attachments: MessageAttachment[]
  className?: string
}) {
  const { t } = useTranslation()
  // The arrow keys go the way the text reads: in right-to-left text the left arrow goes on.
  const forwardKey = Direction.useDirection() === 'rtl' ? 'ArrowLeft' : 'ArrowRight'
  const images = attachments.filter((a) => a.file_type.startsWith('image/'))
  const [open, setOpen] = useState<number | null>(null)
  if (images.length === 0) return null
  const single = images.length === 1
  const current = open === null ? null : images[open]
  const step = (delta: number) =>
    setOpen((i) => (i === null ? i : (i + delta + images.length) % images.length))
  return (
    <>
      <div
        data-slot="attachment-image-grid"
        className={cn('grid gap-1', LAYOUT[images.length] ?? 'grid-cols-3 max-w-xl', className)}
      >
        {images.map((image, i) => (
          <button
            key={image.id}
            type="button"
            className={cn(
              'overflow-hidden rounded-md border',
              !single && 'aspect-square',
              images.length === 3 && i === 0 && 'row-span-2 aspect-auto',
            )}
            onClick={() => setOpen(i)}
          >
            <img
              src={image.public_url}
              alt={image.file_name}
              width={image.width ?? undefined}
              height={image.height ?? undefined}
              className={single ? 'max-h-80 min-w-48 object-contain' : 'size-full object-cover'}
            />
          </button>
        ))}
      </div>
      <Dialog
        open={current !== null && current !== undefined}
        onOpenChange={(next) => !next && setOpen(null)}
      >
        <DialogContent
          className="flex h-[90vh] w-[90vw] max-w-none flex-col items-center justify-center"
          onKeyDown={(event) => {
            if (event.key === 'ArrowLeft' || event.key === 'ArrowRight')
              step(event.key === forwardKey ? 1 : -1)
          }}
        >
          <DialogTitle className="sr-only">{t('messages.viewer.title')}</DialogTitle>
          {current ? (
            <img src={current.public_url} alt={current.file_name} className="max-h-[80vh] object-contain" />
          ) : null}
          {images.length > 1 ? (
            <div className="flex items-center gap-4 text-sm">
              <button type="button" aria-label={t('messages.viewer.previous')} onClick={() => step(-1)}>
                <HugeiconsIcon icon={ArrowLeft01Icon} className="size-5 rtl:rotate-180" />
              </button>
              <span>
                {t('messages.viewer.position', {
                  index: (open ?? 0) + 1,
                  total: images.length,
                })}
              </span>
              <button type="button" aria-label={t('messages.viewer.next')} onClick={() => step(1)}>
                <HugeiconsIcon icon={ArrowRight01Icon} className="size-5 rtl:rotate-180" />
              </button>
            </div>
          ) : null}
        </DialogContent>
      </Dialog>
    </>
  )
}
