import { Cancel01Icon, Download01Icon, RefreshIcon, RotateLeft01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useCallback, useEffect, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import { Progress } from '@/components/ui/progress'
import { checkForUpdate, isDesktopShell, restartApp, type UpdateCheckResult } from '@/lib/desktop-shell'
import {
  formatByteSize,
  progressAfter,
  progressPercent,
  UPDATE_CHECK_INTERVAL_MS,
  type UpdateProgress,
} from './update-progress'

type HeldUpdate = Extract<UpdateCheckResult, { available: true }>

/** The shell rejects with a bare text; scripts throw errors. */
const errorText = (thrown: unknown) =>
  thrown instanceof Error ? thrown.message : typeof thrown === 'string' ? thrown : ''

/** Offers a newer signed release of the desktop program: download with progress, then restart. */
export function UpdateNotifier() {
  const { t } = useTranslation()
  const [update, setUpdate] = useState<HeldUpdate | null>(null)
  const [dismissed, setDismissed] = useState(false)
  const [downloading, setDownloading] = useState(false)
  const [progress, setProgress] = useState<UpdateProgress | null>(null)
  const [error, setError] = useState<string | null>(null)
  const [installed, setInstalled] = useState(false)
  const [restartError, setRestartError] = useState<string | null>(null)

  useEffect(() => {
    if (!isDesktopShell()) return
    let active = true
    const check = async () => {
      const result = await checkForUpdate()
      if (!active || !result.available || !result.version) return
      setUpdate((held) => {
        // A dismissal holds until a check offers another version.
        if (held?.version !== result.version) setDismissed(false)
        return result
      })
    }
    void check()
    const timer = setInterval(() => void check(), UPDATE_CHECK_INTERVAL_MS)
    return () => {
      active = false
      clearInterval(timer)
    }
  }, [])

  const download = useCallback(async () => {
    if (!update) return
    setDownloading(true)
    setError(null)
    setProgress({ downloaded: 0, total: null })
    try {
      await update.download((event) => {
        setProgress((current) => progressAfter(current ?? { downloaded: 0, total: null }, event))
      })
      // Only now, not at "Finished": the shell checks the signature after the last byte is in.
      setInstalled(true)
      setDownloading(false)
    } catch (thrown) {
      console.error('Failed to download update:', thrown)
      const message = errorText(thrown) || t('desktop.downloadFailed')
      setError(message)
      setDownloading(false)
      toast.error(t('desktop.updateDownloadFailed'), { description: message })
    }
  }, [update, t])

  const restart = useCallback(async () => {
    setRestartError(null)
    try {
      await restartApp()
    } catch (thrown) {
      console.error('Failed to restart after the update:', thrown)
      const reason = errorText(thrown)
      setRestartError(reason ? t('desktop.restartRefused', { reason }) : t('desktop.restartFailed'))
    }
  }, [t])

  if (!update || dismissed) return null
  const percent = progress ? progressPercent(progress) : 0

  let body
  if (installed) {
    body = (
      <>
        <Progress value={100} />
        <p className="text-center text-sm">{t('desktop.updateInstalled')}</p>
        {restartError && (
          <p role="alert" className="text-sm text-destructive">
            {restartError}
          </p>
        )}
        <Button size="sm" className="w-full" onClick={() => void restart()}>
          <HugeiconsIcon icon={RotateLeft01Icon} />
          {t('desktop.restartNow')}
        </Button>
      </>
    )
  } else if (downloading && progress) {
    body = (
      <>
        <Progress value={percent} />
        <p className="text-center text-sm text-muted-foreground">
          {`${percent}%`}
          {progress.total
            ? ` - ${formatByteSize(progress.downloaded)} / ${formatByteSize(progress.total)}`
            : ''}
        </p>
      </>
    )
  } else if (error) {
    body = (
      <>
        <p className="text-sm text-destructive">{error}</p>
        <Button size="sm" className="w-full" onClick={() => void download()}>
          <HugeiconsIcon icon={RefreshIcon} />
          {t('desktop.retry')}
        </Button>
      </>
    )
  } else {
    body = (
      <div className="flex gap-2">
        <Button size="sm" className="flex-1" onClick={() => void download()}>
          <HugeiconsIcon icon={Download01Icon} />
          {t('desktop.updateNow')}
        </Button>
        <Button size="sm" variant="ghost" onClick={() => setDismissed(true)}>
          {t('desktop.later')}
        </Button>
      </div>
    )
  }

  return (
    <div
      data-slot="update-notifier"
      role="status"
      className="fixed end-4 bottom-4 z-50 w-full max-w-sm rounded-lg border bg-card p-4 text-card-foreground shadow-lg animate-in slide-in-from-bottom-4"
    >
      <div className="mb-3 flex items-start justify-between gap-3">
        <div>
          <p className="font-semibold">{t('desktop.updateAvailable')}</p>
          <p className="text-sm text-muted-foreground">
            {t('desktop.versionReady', { version: update.version })}
          </p>
        </div>
        <Button
          size="icon"
          variant="ghost"
          className="size-7"
          aria-label={t('desktop.dismissUpdate')}
          disabled={downloading}
          onClick={() => setDismissed(true)}
        >
          <HugeiconsIcon icon={Cancel01Icon} size={16} />
        </Button>
      </div>
      <div className="flex flex-col gap-2">{body}</div>
    </div>
  )
}
