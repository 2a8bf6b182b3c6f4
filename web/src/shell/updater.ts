import { Channel, invoke } from './bridge'

export interface UpdateInfo {
  rid: number
  currentVersion: string
  version: string
  date: string | null
  body: string | null
  rawJson: unknown
}

export type UpdateDownloadEvent =
  | { event: 'Started'; data: { contentLength: number | null } }
  | { event: 'Progress'; data: { chunkLength: number } }
  | { event: 'Finished'; data?: undefined }

/** The pending update, or null when the release manifest offers nothing newer. */
export function check(): Promise<UpdateInfo | null> {
  return invoke<UpdateInfo | null>('plugin:updater|check')
}

/** Downloads, verifies and installs; the progress events arrive in order. */
export async function downloadAndInstall(
  rid: number,
  onEvent?: (event: UpdateDownloadEvent) => void,
): Promise<void> {
  const channel = new Channel<UpdateDownloadEvent>(onEvent)
  try {
    await invoke('plugin:updater|download_and_install', { onEvent: channel, rid })
  } finally {
    channel.close()
  }
}
