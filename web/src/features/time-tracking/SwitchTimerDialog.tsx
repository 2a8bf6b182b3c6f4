import { useTranslation } from 'react-i18next'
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
import { useSwitchTimerStore } from './switch-timer-store'
import { useActiveTimer } from './time-tracking-hooks'
import { useStartTimer, useStopTimer } from './time-tracking-mutations'

/** "Switch Timer?": stops the running timer, then starts one on the task that asked. */
export function SwitchTimerDialog() {
  const { t } = useTranslation()
  const open = useSwitchTimerStore((state) => state.showSwitchConfirmDialog)
  const { data: running } = useActiveTimer()
  const stop = useStopTimer()
  const start = useStartTimer()
  const busy = stop.isPending || start.isPending

  const finish = () => {
    const store = useSwitchTimerStore.getState()
    store.clearPendingTask()
    store.closeSwitchConfirmDialog()
  }

  const confirm = async () => {
    const { pendingTaskId, pendingFlowId } = useSwitchTimerStore.getState()
    useSwitchTimerStore.getState().closeSwitchConfirmDialog()
    try {
      if (running && pendingTaskId && pendingFlowId) {
        await stop.mutateAsync(running.id)
        await start.mutateAsync({ taskId: pendingTaskId, flowId: pendingFlowId })
      }
    } catch {
      // The failing step has shown its own toast; a failed stop starts nothing.
    } finally {
      finish()
    }
  }

  return (
    <AlertDialog open={open} onOpenChange={(next) => !next && finish()}>
      <AlertDialogContent>
        <AlertDialogHeader>
          <AlertDialogTitle>{t('timer.switchTitle')}</AlertDialogTitle>
          <AlertDialogDescription>
            {t('timer.switchDescription', { task: running?.kb_tasks?.title ?? '' })}
          </AlertDialogDescription>
        </AlertDialogHeader>
        <AlertDialogFooter>
          <AlertDialogCancel disabled={busy}>{t('common.cancel')}</AlertDialogCancel>
          <AlertDialogAction disabled={busy} onClick={() => void confirm()}>
            {busy ? t('timer.switching') : t('timer.switchConfirm')}
          </AlertDialogAction>
        </AlertDialogFooter>
      </AlertDialogContent>
    </AlertDialog>
  )
}
