import { invoke } from './bridge'

export interface DesktopNotification {
  title: string
  body?: string
}

export async function isPermissionGranted(): Promise<boolean> {
  return (await invoke<boolean | null>('plugin:notification|is_permission_granted')) === true
}

export function requestPermission(): Promise<NotificationPermission> {
  return invoke<NotificationPermission>('plugin:notification|request_permission')
}

export async function sendNotification(notification: DesktopNotification): Promise<void> {
  await invoke('plugin:notification|notify', { options: notification })
}
