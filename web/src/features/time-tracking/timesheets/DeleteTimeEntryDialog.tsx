import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import {
  AlertDialog,
  AlertDialogAction,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
} from '@/components/ui/alert-dialog'
import { Spinner } from '@/components/ui/spinner'
import { errorMessage } from '@/lib/error-message'
import { useDeleteTimeEntry } from '@/features/time-tracking/time-tracking-mutations'
import { useTimesheetStore } from './timesheet-store'

export function DeleteTimeEntryDialog() {
  const { t } = useTranslation()
  const deletingEntryId = useTimesheetStore((state) => state.deletingEntryId)
  const closeDeleteConfirm = useTimesheetStore((state) => state.closeDeleteConfirm)
  const remove = useDeleteTimeEntry()
  const confirm = () => {
    if (!deletingEntryId) return
    closeDeleteConfirm()
    remove.mutate(deletingEntryId, {
      onSuccess: () => toast.success(t('timesheet.entryDeleted')),
      onError: (error) => {
        console.error('Delete error:', error)
        toast.error(t('timesheet.deleteFailed'), { description: errorMessage(error) || t('errors.tryAgain') })
      },
    })
  }
  return (
    <AlertDialog
      open={deletingEntryId !== null}
      onOpenChange={(open) => (open ? undefined : closeDeleteConfirm())}
    >
      <AlertDialogContent>
        <AlertDialogHeader>
          <AlertDialogTitle>{t('timesheet.deleteTitle')}</AlertDialogTitle>
          <AlertDialogDescription>{t('timesheet.deleteDescription')}</AlertDialogDescription>
        </AlertDialogHeader>
        <AlertDialogFooter>
          <AlertDialogCancel>{t('common.cancel')}</AlertDialogCancel>
          <AlertDialogAction variant="destructive" disabled={remove.isPending} onClick={confirm}>
            {remove.isPending ? <Spinner /> : null}
            {t('common.delete')}
          </AlertDialogAction>
        </AlertDialogFooter>
      </AlertDialogContent>
    </AlertDialog>
  )
}
