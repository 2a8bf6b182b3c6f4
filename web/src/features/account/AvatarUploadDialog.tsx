import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { PictureCropDialog } from '@/components/picture/PictureCropDialog'
import { errorMessage } from '@/lib/error-message'
import { AvatarStepError, replaceAvatar } from './account-profile'

interface AvatarUploadDialogProps {
  open: boolean
  onOpenChange: (open: boolean) => void
  userId: string
  /** The picture shown now, whose file goes once the new one is in place. */
  currentUrl: string | null
  onSuccess: (url: string) => void
}

export function AvatarUploadDialog({
  open,
  onOpenChange,
  userId,
  currentUrl,
  onSuccess,
}: AvatarUploadDialogProps) {
  const { t } = useTranslation()

  const save = async (picture: Blob): Promise<boolean> => {
    try {
      const { url, oldFileKept } = await replaceAvatar(userId, picture, currentUrl)
      onSuccess(url)
      if (oldFileKept) {
        console.error('Old avatar removal error:', oldFileKept)
        toast.error(t('avatar.oldPictureNotRemoved'), { description: errorMessage(oldFileKept) })
      } else {
        toast.success(t('avatar.uploadSuccess'))
      }
      return true
    } catch (error) {
      const step = error instanceof AvatarStepError ? error.step : null
      const cause = error instanceof AvatarStepError ? error.cause : error
      const description = errorMessage(cause) || t('errors.tryAgain')
      if (step === 'update') {
        console.error('Profile update error:', cause)
        toast.error(t('avatar.updateFailed'), { description })
      } else {
        console.error(step === 'upload' ? 'Upload error:' : 'Error uploading avatar:', cause)
        toast.error(t('avatar.uploadFailed'), { description })
      }
      return false
    }
  }

  return (
    <PictureCropDialog
      open={open}
      onOpenChange={onOpenChange}
      title={t('avatar.upload')}
      previewAlt={t('avatar.preview')}
      shape="circle"
      save={save}
    />
  )
}
