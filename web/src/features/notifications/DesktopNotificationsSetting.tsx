import { Notification01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useTranslation } from 'react-i18next'
import { Label } from '@/components/ui/label'
import { Separator } from '@/components/ui/separator'
import { Switch } from '@/components/ui/switch'
import { useDesktopNotifications } from './useDesktopNotifications'

/** The account page's desktop-notification row: only inside the shell, where they exist. */
export function DesktopNotificationsSetting() {
  const { t } = useTranslation()
  const notifications = useDesktopNotifications()
  if (!('__SHELL_INTERNALS__' in window) || !notifications.isSupported) return null
  const { permissionGranted, permissionDenied, notificationsEnabled } = notifications
  const toggle = async (on: boolean) => {
    if (on && !permissionGranted) {
      if (await notifications.requestPermission()) notifications.setEnabled(true)
      return
    }
    notifications.setEnabled(on)
  }
  return (
    <>
      <div className="flex items-center justify-between gap-4">
        <div className="space-y-1">
          <Label htmlFor="desktop-notifications">
            <HugeiconsIcon icon={Notification01Icon} className="size-4" />
            {t('account.desktopNotifications')}
          </Label>
          <p className="text-sm text-muted-foreground">{t('account.desktopNotificationsDescription')}</p>
          {permissionDenied ? (
            <p className="text-sm text-destructive">{t('account.desktopNotificationsDenied')}</p>
          ) : null}
        </div>
        <Switch
          id="desktop-notifications"
          checked={notificationsEnabled && permissionGranted}
          disabled={permissionDenied}
          onCheckedChange={(on) => void toggle(on)}
        />
      </div>
      <Separator />
    </>
  )
}
