import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { PictureCropDialog } from '@/components/picture/PictureCropDialog'
import { errorMessage } from '@/lib/error-message'
import { useWorkspaceStore } from '@/stores/workspace'
import { LogoStepError, replaceLogo } from './workspace-logo'

interface WorkspaceLogoDialogProps {
  open: boolean
  onOpenChange: (open: boolean) => void
  workspaceId: string
  onSuccess: (logoUrl: string) => void
}

export function WorkspaceLogoDialog({
  open,
  onOpenChange,
  workspaceId,
  onSuccess,
}: WorkspaceLogoDialogProps) {
  const { t } = useTranslation()

  const save = async (picture: Blob): Promise<boolean> => {
    const previous =
      useWorkspaceStore.getState().workspaces.find((workspace) => workspace.id === workspaceId)?.logo_url ??
      null
    try {
      const { url, oldFileKept } = await replaceLogo(workspaceId, picture, previous)
      if (url) onSuccess(url)
      if (oldFileKept) {
        console.error('Old logo removal error:', oldFileKept)
        toast.error(t('workspaceSettings.oldLogoNotRemoved'), { description: errorMessage(oldFileKept) })
      } else {
        toast.success(t('workspaceSettings.logoUploaded'))
      }
      return true
    } catch (error) {
      if (!(error instanceof LogoStepError)) {
        console.error('Error uploading logo:', error)
        toast.error(t('workspaceSettings.logoUploadFailed'), {
          description: errorMessage(error) || t('errors.tryAgain'),
        })
        return false
      }
      const description = errorMessage(error.cause) || t('errors.tryAgain')
      if (error.step === 'upload') {
        console.error('Upload error:', error.cause)
        toast.error(t('workspaceSettings.logoUploadFailed'), { description })
        return false
      }
      console.error('Workspace update error:', error.cause)
      toast.error(t('workspaceSettings.workspaceUpdateFailed'), { description })
      return false
    }
  }

  return (
    <PictureCropDialog
      open={open}
      onOpenChange={onOpenChange}
      title={t('workspaceSettings.logoDialogTitle')}
      previewAlt={t('workspaceSettings.logoPreview')}
      shape="rectangle"
      className="sm:max-w-[28rem]"
      save={save}
    />
  )
}
