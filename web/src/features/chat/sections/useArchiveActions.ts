import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { errorMessage } from '@/lib/error-message'
import { useArchiveChannel, useUnarchiveChannel } from '@/features/chat/api/chat-mutations'

/**
 * Archiving and restoring a channel or a conversation from the sidebar, each told in a toast in the
 * texts of its own section.
 */
export function useArchiveActions(section: 'channels' | 'directMessages', what: 'channel' | 'conversation') {
  const { t } = useTranslation()
  const archive = useArchiveChannel()
  const unarchive = useUnarchiveChannel()
  return {
    isArchiving: archive.isPending,
    archive: (channelId: string, onArchived: () => void) =>
      archive.mutate(channelId, {
        onSuccess: () => {
          toast.success(t(`${section}.archivedSuccess`))
          onArchived()
        },
        onError: (error) => {
          console.error(`Failed to archive ${what}:`, error)
          toast.error(errorMessage(error) || t(`${section}.archiveFailed`))
        },
      }),
    unarchive: (channelId: string) =>
      unarchive.mutate(channelId, {
        onSuccess: () => toast.success(t(`${section}.unarchivedSuccess`)),
        onError: (error) => {
          console.error(`Failed to unarchive ${what}:`, error)
          toast.error(errorMessage(error) || t(`${section}.unarchiveFailed`))
        },
      }),
  }
}
