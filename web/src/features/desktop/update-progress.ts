import type { UpdateDownloadEvent } from '@/lib/desktop-shell'

/** Bytes downloaded so far, and the total once the download has told it. */
export interface UpdateProgress {
  downloaded: number
  total: number | null
}

export const UPDATE_CHECK_INTERVAL_MS = 3_600_000

/** The progress after one event of the updater's download; "Finished" leaves it as it is. */
export function progressAfter(progress: UpdateProgress, event: UpdateDownloadEvent): UpdateProgress {
  if (event.event === 'Started') return { downloaded: 0, total: event.data.contentLength ?? null }
  if (event.event === 'Progress')
    return { downloaded: progress.downloaded + (event.data.chunkLength ?? 0), total: progress.total }
  return progress
}

export function progressPercent({ downloaded, total }: UpdateProgress): number {
  return total ? Math.round((downloaded / total) * 100) : 0
}

const UNITS = ['B', 'KB', 'MB', 'GB'] as const

/** "0 B", "1000 B", "1.5 KB", "1 MB": one decimal at most, none when it is 0. */
export function formatByteSize(bytes: number): string {
  if (bytes <= 0) return '0 B'
  const index = Math.min(UNITS.length - 1, Math.floor(Math.log(bytes) / Math.log(1024)))
  const value = Math.round((bytes / 1024 ** index) * 10) / 10
  return `${value} ${UNITS[index]}`
}
