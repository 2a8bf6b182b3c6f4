import { useTranslation } from 'react-i18next'
import { Spinner } from '@/components/ui/spinner'
import { cn } from '@/lib/utils'
import type { PendingImage } from '@/features/chat/composer/draft-store'

interface PendingImageStripProps {
  images: PendingImage[]
  onRemove(id: string): void
  onClear(): void
  disabled?: boolean
}

export function PendingImageStrip({ images, onRemove, onClear, disabled = false }: PendingImageStripProps) {
  const { t } = useTranslation()
  if (images.length === 0) return null
  return (
    <div data-slot="pending-image-strip" className="flex items-center gap-2 overflow-x-auto border-b p-2">
      {images.map((image) => (
        <div
          key={image.id}
          data-status={image.status}
          className={cn(
            'group relative size-16 shrink-0 overflow-hidden rounded-md border',
            image.status === 'error' && 'border-2 border-destructive',
          )}
        >
          <img src={image.preview} alt={t('messages.imagePreview')} className="size-full object-cover" />
          {image.status === 'compressing' || image.status === 'uploading' ? (
            <div className="absolute inset-0 flex items-center justify-center bg-background/60">
              <Spinner size="sm" />
            </div>
          ) : null}
          {image.status === 'error' ? (
            <div
              className="absolute inset-x-0 bottom-0 bg-destructive px-1 text-center text-[10px] text-destructive-foreground"
              title={image.error}
            >
              {t('messages.error')}
            </div>
          ) : null}
          {!disabled ? (
            <button
              type="button"
              aria-label={t('messages.removeImage')}
              className="absolute end-0.5 top-0.5 hidden size-5 items-center justify-center rounded-full bg-background/90 text-xs group-focus-within:flex group-hover:flex"
              onClick={() => onRemove(image.id)}
            >
              ×
            </button>
          ) : null}
        </div>
      ))}
      {!disabled && images.length > 1 ? (
        <button
          type="button"
          className="shrink-0 text-xs text-muted-foreground hover:underline"
          onClick={onClear}
        >
          {t('messages.clearAll')}
        </button>
      ) : null}
    </div>
  )
}
